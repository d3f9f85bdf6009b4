/*
 * Picks the click's target from the controller's state at that moment; with no controller in the
 * scene, the click counts as outside an innings.
 */
#include "cricket/InningsMenuButton.h"

#include "cricket/GameManager1.h"
#include "engine/core/Registry.h"

namespace cricket {

using namespace pitch;

void InningsMenuButton::reflect(TypeBuilder<InningsMenuButton>& t) {
  t.field("pauseMenu", &InningsMenuButton::pauseMenu);
  t.field("leave", &InningsMenuButton::leave);
  t.handler("OnClick", &InningsMenuButton::OnClick);
}

void InningsMenuButton::OnClick() {
  const GameManager1* gm = GameManager1::single.get();
  if (gm && gm->inningsRunning()) {
    if (GameObject* p = pauseMenu.get()) p->sendMessage("pause");
    // A running innings stops here even when pauseMenu is unset, so the click never falls through
    // to leaving.
    return;
  }
  if (GameObject* l = leave.get()) l->sendMessage("Menu");
}

}  // namespace cricket
