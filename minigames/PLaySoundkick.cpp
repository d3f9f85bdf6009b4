/*
 * Plays the clip named in `kick` once through the AudioSource on the same object; without such a
 * component playAudio does nothing.
 */
#include "minigames/PLaySoundkick.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace minigames {

void PLaySoundkick::reflect(pitch::TypeBuilder<PLaySoundkick>& t) {
  t.field("kick", &PLaySoundkick::kick);
  t.handler("playAudio", &PLaySoundkick::playAudio);
}

void PLaySoundkick::playAudio() {
  if (auto* source = getComponent<pitch::AudioSource>()) source->playOneShot(kick);
}

}  // namespace minigames
