#pragma once
// Where the mix goes. Two backends, each in its own file: the SDL device for the window, and the
// silent device for headless runs, CI and machines without a sound card. Both drive the same
// Mixer, so voices start, loop and end the same way whichever is in use; only the clock that
// moves them differs (the device's own in SDL, game frames in the silent one).

namespace pitch {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // "sdl" or "silent".
  virtual const char* name() const = 0;
  virtual int sampleRate() const = 0;
  // Called once per game frame with the frame's unscaled length. The SDL device pulls audio on
  // its own thread and ignores it; the silent device mixes exactly that much.
  virtual void advance(double seconds) = 0;
};

}  // namespace pitch
