/*
 * Plays the kick sound through the ShotSounds that woke last, which the static playShot() finds in
 * Current, so callers need no reference to it.
 */
#include "minigames/penalty/ShotSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "minigames/penalty/Current.h"

namespace minigames::penalty {

void ShotSounds::reflect(pitch::TypeBuilder<ShotSounds>& t) { t.field("shotSound", &ShotSounds::shotSound); }

void ShotSounds::awake() { Current<ShotSounds>::ref = this; }

void ShotSounds::onDestroy() {
  if (Current<ShotSounds>::ref == this) Current<ShotSounds>::ref.reset();
}

void ShotSounds::playShot() {
  ShotSounds* s = Current<ShotSounds>::ref.get();
  // Disabling the component or its object therefore mutes the shot.
  if (!s || !s->isActiveAndEnabled()) return;
  if (auto* source = s->getComponent<pitch::AudioSource>()) source->playOneShot(s->shotSound);
}

}  // namespace minigames::penalty
