/*
 * Registers the manager reference and the click handler under the names that scene content uses.
 */
#include "football/OnClickDown.h"

#include "engine/core/Registry.h"
#include "football/SelectTeamManager.h"

namespace football {

void OnClickDown::reflect([[maybe_unused]] pitch::TypeBuilder<OnClickDown>& t) {
  t.field("selectTeamManager", &OnClickDown::selectTeamManager);
  t.handler("OnClick", &OnClickDown::OnClick);
}

}  // namespace football
