#pragma once
// A sound: mono float samples in [-1, 1] at a fixed rate. Clips are made by the synthesiser from
// text descriptions (ClipLibrary). A clip's length is known as soon as it exists; its samples may
// be rendered later on a worker thread, which publishes them once through `ready`. After that
// they never change, which is what lets the mixer's thread read them without a lock. Until then
// a voice playing the clip advances silently.

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace pitch {

constexpr int kClipSampleRate = 44100;

struct AudioClip {
  std::string name;
  int sampleRate = kClipSampleRate;
  std::vector<float> samples;  // read only once ready
  size_t frames = 0;           // the length in samples, known before the samples are

  AudioClip() = default;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  size_t sampleCount() const { return frames; }
  // Seconds.
  float length() const { return sampleRate > 0 ? static_cast<float>(frames) / static_cast<float>(sampleRate) : 0.0f; }
  bool isReady() const { return ready_.load(std::memory_order_acquire); }
  // Publishes the samples, which must hold `frames` values by then.
  void markReady() { ready_.store(true, std::memory_order_release); }

 private:
  std::atomic<bool> ready_{false};
};

}  // namespace pitch
