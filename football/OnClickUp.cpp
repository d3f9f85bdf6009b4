/*
 * Registers the arrow's references and handlers by name, and forwards a click to the team
 * manager's Up.
 */
#include "football/OnClickUp.h"

#include "engine/core/Registry.h"
#include "football/SelectTeamManager.h"

namespace football {

void OnClickUp::reflect([[maybe_unused]] pitch::TypeBuilder<OnClickUp>& t) {
  t.field("selectTeamManager", &OnClickUp::selectTeamManager);
  t.field("rawimage", &OnClickUp::rawimage);
  t.handler("OnClick", &OnClickUp::OnClick);
  t.handler("enablepanel", &OnClickUp::enablepanel);
}

void OnClickUp::OnClick() {
  // Without a manager the click does nothing.
  if (SelectTeamManager* m = selectTeamManager.get()) m->Up();
}

void OnClickUp::enablepanel() {
  // Scaling to one is what makes the panel visible.
  if (pitch::GameObject* go = rawimage.get()) go->transform()->setLocalScale(pitch::Vec3::one());
}

}  // namespace football
