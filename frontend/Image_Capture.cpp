/*
 * Plays the shutter clip through the audio source found on the same object when the handler is
 * called.
 */
#include "frontend/Image_Capture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace frontend {

void Image_Capture::reflect(pitch::TypeBuilder<Image_Capture>& t) {
  t.field("shutterShound", &Image_Capture::shutterShound);
  t.handler("playSound", &Image_Capture::playSound);
}

void Image_Capture::playSound() {
  // Without a source or a clip name the call is silent.
  if (auto* s = getComponent<pitch::AudioSource>(); s && !shutterShound.empty()) s->playOneShot(shutterShound, 1);
}

}  // namespace frontend
