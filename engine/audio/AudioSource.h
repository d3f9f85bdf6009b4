#pragma once
// A sound emitter on a scene object. `clip` names a clip of the clip library; play() starts it
// from the beginning (restarting it if it plays), playOneShot() layers a clip on top without
// touching the main one, so a ball struck twice in quick succession sounds twice.
//
// Playback needs the world's AudioSystem; without one, play does nothing. The state lives here
// for the game to read at any time: isPlaying() turns false once a clip that does not loop has
// run its length (as the device measured it), or after stop(). One-shots are fire and forget:
// they do not count for isPlaying(), and stop() ends them too. Volume, pitch, mute and loop
// changes reach the voices that are playing at the end of the frame, so clearing `loop` lets
// the current play finish and stops it there.
//
// A disabled or inactive source plays nothing; disabling it stops it, and enabling it again
// restarts its clip when playOnAwake is set.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace pitch {

class AudioSystem;

class AudioSource : public Component {
 public:
  static void reflect(pitch::TypeBuilder<AudioSource>& t);
  std::string clip;  // clip name
  float volume = 1;  // 0..1, times the master volume
  float pitch = 1;   // playback rate, 0..3: 2 plays an octave up in half the time
  bool loop = false;
  bool playOnAwake = true;  // play `clip` whenever the source is enabled
  bool mute = false;        // silent but still advancing
  float spatialBlend = 0;   // kept for content; sound is not positional
  // Heard whatever the master volume is (the listener's pause still holds it): for a sound that
  // belongs to a screen shown after the game has silenced the scene. Read when a voice starts.
  bool ignoreListenerVolume = false;

  void play();
  void playOneShot(std::string_view clipName, float volumeScale = 1);
  void stop();
  // Holds the main clip and the one-shots where they are; isPlaying() reads false until
  // unPause() resumes them.
  void pause();
  void unPause();
  bool isPlaying() const;
  // Seconds into the main clip.
  float time() const;
  // Seconds of `clip` (0 without an audio system).
  float clipLength() const;

  // The one-argument form content binds by name ("PlayOneShot").
  void playOneShotNamed(std::string clipName) { playOneShot(clipName); }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class AudioSystem;
  AudioSystem* server() const;

  uint32_t voice_ = 0;  // the main clip's voice; 0 when it is not playing
  bool paused_ = false;
};

}  // namespace pitch
