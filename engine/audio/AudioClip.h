#pragma once
// A rendered sound: mono float samples in [-1, 1] at a fixed rate. Clips are made by the
// synthesiser from text descriptions (ClipLibrary) and never change once made, which is what
// lets the mixer's thread read them without a lock.

#include <cstddef>
#include <string>
#include <vector>

namespace pitch {

constexpr int kClipSampleRate = 44100;

struct AudioClip {
  std::string name;
  int sampleRate = kClipSampleRate;
  std::vector<float> samples;

  size_t sampleCount() const { return samples.size(); }
  // Seconds.
  float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

}  // namespace pitch
