/*
 * Serves buttons through handlers bound by name, and resets global state as its scene starts. Time
 * scale and listener volume belong to the whole game, so a pause or mute from an earlier scene
 * would otherwise carry over.
 */
#include "frontend/buttonmanager1.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Links.h"
#include "kit/CupPath.h"

namespace frontend {

void buttonmanager1::reflect([[maybe_unused]] pitch::TypeBuilder<buttonmanager1>& t) {
  t.field("audioSource", &buttonmanager1::audioSource);
  t.field("impact", &buttonmanager1::impact);
  t.handler("loadscene", &buttonmanager1::loadscene);
  t.handler("openurl", &buttonmanager1::openurl);
  t.handler("playaudio1", &buttonmanager1::playaudio1);
}

void buttonmanager1::start() {
  pitch::Time::setTimeScale(1);
  pitch::AudioListener::setVolume(1);
}

void buttonmanager1::loadscene(std::string scenename) {
  // Set before the load and whatever scenename is, so each scene opened through this handler
  // begins with stage index 2.
  kit::CupPath::stageIndex = 2;
  pitch::SceneManager::loadScene(scenename);
}

// A key of the links settings or an address; either way only http and https pages open.
void buttonmanager1::openurl(std::string a) { pitch::Links::open(a); }

void buttonmanager1::playaudio1() {
  // Without an audio source the button stays silent.
  if (pitch::AudioSource* source = audioSource.get()) source->playOneShot(impact, 1);
}

}  // namespace frontend
