#pragma once
// The ears of the scene and the master controls. The master volume and the pause are the run's,
// one for every source of every scene it loads: setting the volume to 0 silences them all at
// once (the pause menu and the end of a match do this), and 1 brings them all back where they are.
//
// The listener component itself carries nothing yet (sound is not positional); scenes place one
// on the main camera and the mixer does not require it.

#include "engine/core/Component.h"

namespace pitch {

class AudioListener : public Component {
 public:
  // 0..1, scales every source; values outside are clamped.
  static float volume();
  static void setVolume(float v);
  // Holds every voice where it is and outputs silence; sources still report playing. Unlike a
  // time scale of 0, which leaves audio running (the game's own pause freezes the clock, not
  // the stadium), this stops the sound itself.
  static bool paused();
  static void setPaused(bool p);
  // Volume 1, not paused.
  static void resetForTests();
};

}  // namespace pitch
