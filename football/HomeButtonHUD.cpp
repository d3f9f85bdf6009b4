/*
 * A click restores time scale 1 before it starts the delayed load, so a pause's frozen scale is
 * not carried into the wait or the menu.
 */
#include "football/HomeButtonHUD.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

namespace football {

void HomeButtonHUD::reflect([[maybe_unused]] pitch::TypeBuilder<HomeButtonHUD>& t) {
  t.handler("OnClick", &HomeButtonHUD::OnClick);
  t.handler("Nothing", &HomeButtonHUD::Nothing);
}

void HomeButtonHUD::OnClick() {
  pitch::Time::setTimeScale(1);
  startRoutine(goHome());
}

pitch::Routine HomeButtonHUD::goHome() {
  co_await pitch::WaitSeconds{1};
  pitch::SceneManager::loadScene("MainMenu");
}

}  // namespace football
