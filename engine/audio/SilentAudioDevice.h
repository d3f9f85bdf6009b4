#pragma once
// The device of headless runs and machines without sound: no output, but the mixer is advanced
// by game frames, so a clip still ends after its length and a loop still wraps. Time scale does
// not slow it (frames are measured unscaled), like the SDL device.

#include <cstddef>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace pitch {

class Mixer;

class SilentAudioDevice final : public AudioDevice {
 public:
  // With `capture` the samples are mixed for real and kept (tests read them); without it the
  // voices only advance, which costs nothing per sample.
  SilentAudioDevice(Mixer& mixer, bool capture);

  const char* name() const override { return "silent"; }
  int sampleRate() const override;
  void advance(double seconds) override;

  bool capturing() const { return capture_; }
  // Everything mixed since the last clear, mono at sampleRate().
  const std::vector<float>& captured() const { return captured_; }
  void clearCaptured() { captured_.clear(); }

 private:
  Mixer& mixer_;
  bool capture_;
  double owed_ = 0;  // fraction of a sample carried to the next frame, so long runs do not drift
  std::vector<float> captured_;
};

}  // namespace pitch
