/*
 * Runs the pause of a play scene through two pieces of engine-wide state, the time scale and the
 * listener volume. pause() is a toggle on `paused`: its pausing half mutes at once and queues
 * Showadss and Showpanels by name, and Showpanels alone stops the clock. Pauser writes the same
 * time scale from its own enable and disable, so whichever wrote last decides the speed.
 */
#include "frontend/PauseScript.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "kit/Advertising.h"

namespace frontend {

using pitch::Time;
using pitch::Vec3;

// Both values outlive this component, so a scene left while paused could otherwise pass its
// silence and its stopped clock on to this one.
void PauseScript::start() {
  kit::ads::initialiseEngineService();
  if (!loadingads) loadingads = world().find("loadingads");
  Time::setTimeScale(1);
  pitch::AudioListener::setVolume(1);
  paused = false;
}

void PauseScript::pause() {
  if (paused) {
    paused = false;
    Time::setTimeScale(1);
    pitch::AudioListener::setVolume(1);
    if (pausemenu) pausemenu->setActive(false);
    return;
  }
  paused = true;
  if (loadingads) loadingads->transform()->setLocalScale(Vec3::one());
  pitch::AudioListener::setVolume(0);
  // The time scale stays above 0 until Showpanels, because both calls wait on game time and would
  // never come due on a stopped clock.
  invoke("Showpanels", 2);
  invoke("Showadss", 0.9f);
}

void PauseScript::Showpanels() {
  // Resumed in the meantime: the menu stays away and the game runs on.
  if (loadingads) loadingads->transform()->setLocalScale(Vec3::zero());
  if (!paused) return;
  if (pausemenu) pausemenu->setActive(true);
  Time::setTimeScale(0);
}

void PauseScript::Showadss() { kit::ads::requestCompleteInterstitial(); }

void PauseScript::loadScene(std::string s) {
  kit::ads::requestCompleteInterstitial();
  pitch::SceneManager::loadScene(s);
}

// Multiplies the scale in force: 1 becomes 5, while a frozen 0 stays 0.
void PauseScript::Increasetime() { Time::setTimeScale(Time::timeScale() * 5); }

void PauseScript::Normalime() { Time::setTimeScale(1); }

void PauseScript::reflect([[maybe_unused]] pitch::TypeBuilder<PauseScript>& t) {
  t.field("pausemenu", &PauseScript::pausemenu);
  t.field("loadingads", &PauseScript::loadingads);
  t.field("paused", &PauseScript::paused);
  t.handler("pause", &PauseScript::pause);
  t.handler("loadScene", &PauseScript::loadScene);
  t.handler("Increasetime", &PauseScript::Increasetime);
  t.handler("Normalime", &PauseScript::Normalime);
  t.handler("Showpanels", &PauseScript::Showpanels);
  t.handler("Showadss", &PauseScript::Showadss);
}

void Pauser::onEnable() { Time::setTimeScale(0); }

void Pauser::onDisable() { Time::setTimeScale(1); }

void Pauser::lateUpdate() {
  if (hold) Time::setTimeScale(0);
}

void Pauser::reflect(pitch::TypeBuilder<Pauser>& t) { t.field("hold", &Pauser::hold); }

}  // namespace frontend
