/*
 * Handles the menu buttons, which reach these methods through the handler names registered in
 * reflect. The delayed loads are routines that wait and then change the scene, while QuickPlayNew
 * loads at once.
 */
#include "football/FriendlyMatch.h"

#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Settings.h"
#include "kit/Advertising.h"
#include "kit/Shootout.h"

namespace football {

void FriendlyMatch::reflect([[maybe_unused]] pitch::TypeBuilder<FriendlyMatch>& t) {
  t.handler("OnClick", &FriendlyMatch::OnClick);
  t.handler("QuickPlay", &FriendlyMatch::QuickPlay);
  t.handler("QuickPlayNew", &FriendlyMatch::QuickPlayNew);
  t.handler("ResetValues", &FriendlyMatch::ResetValues);
  t.handler("Nothing", &FriendlyMatch::Nothing);
}

void FriendlyMatch::start() { pitch::Screen::setKeepAwake(true); }

void FriendlyMatch::OnClick() {
  // Stored before the routine starts, so the value is in place when the scene loads.
  pitch::Settings::setString("KindCompetition", "Friendly");
  startRoutine(loadMatch());
}

pitch::Routine FriendlyMatch::loadMatch() {
  co_await pitch::WaitSeconds{0.1f};
  pitch::SceneManager::loadScene("matchstart");
}

// The name is taken by value so that it outlives the waits. Two waits of 0.6 seconds put the load
// about 1.2 seconds after the call.
pitch::Routine FriendlyMatch::QuickPlay(std::string scene) {
  co_await pitch::WaitSeconds{0.6f};
  kit::ads::requestCompleteInterstitial();
  co_await pitch::WaitSeconds{0.6f};
  pitch::SceneManager::loadScene(scene);
}

void FriendlyMatch::QuickPlayNew(std::string scene) { pitch::SceneManager::loadScene(scene); }

void FriendlyMatch::ResetValues() { kit::Shootout::reset(); }

}  // namespace football
