/*
 * A click stores the competition kind and starts a routine that shows the overlay, waits, and
 * loads the match scene.
 */
#include "football/PlayMatchHUD.h"

#include "engine/core/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Settings.h"

namespace football {

void PlayMatchHUD::reflect([[maybe_unused]] pitch::TypeBuilder<PlayMatchHUD>& t) {
  t.field("loading", &PlayMatchHUD::loading);
  t.field("lit", &PlayMatchHUD::lit);
  t.handler("OnClick", &PlayMatchHUD::OnClick);
  t.handler("Nothing", &PlayMatchHUD::Nothing);
}

void PlayMatchHUD::OnClick() {
  // Written before the routine starts, so the setting is in place by the time the new scene loads.
  pitch::Settings::setString("KindCompetition", "Friendly");
  startRoutine(loadMatch());
}

pitch::Routine PlayMatchHUD::loadMatch() {
  if (pitch::GameObject* overlay = loading.get()) {
    // The end of a match leaves its overlay collapsed; shown, it is seen.
    overlay->setActive(true);
    overlay->transform()->setLocalScale(pitch::Vec3::one());
  }
  // The wait also runs when no overlay is set.
  co_await pitch::WaitSeconds{2};
  pitch::SceneManager::loadScene("matchstart");
}

}  // namespace football
