/*
 * Registers the control's two handlers by name with the type builder and holds no other logic.
 */
#include "football/LevelOfDifficulty.h"

#include "engine/core/Registry.h"

namespace football {

void LevelOfDifficulty::reflect([[maybe_unused]] pitch::TypeBuilder<LevelOfDifficulty>& t) {
  t.handler("OnClick", &LevelOfDifficulty::OnClick);
  t.handler("OnChange", &LevelOfDifficulty::OnChange);
}

}  // namespace football
