/*
 * Registers the listener and source components by name, then the listener's volume and pause,
 * which belong to the class and not to an instance.
 */
#include "engine/audio/RegisterTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"

namespace pitch {

void registerAudio(Registry& r) {
  r.add<AudioListener>("AudioListener");
  r.add<AudioSource>("AudioSource");
  // The first function sets 0, a value the second one's test for exactly 1 rejects; the pause pair
  // below works likewise.
  r.addClassWide(
      {"AudioListener.volume", [] { AudioListener::setVolume(0); }, [] { return AudioListener::volume() == 1; }});
  r.addClassWide(
      {"AudioListener.pause", [] { AudioListener::setPaused(true); }, [] { return !AudioListener::paused(); }});
}

}  // namespace pitch
