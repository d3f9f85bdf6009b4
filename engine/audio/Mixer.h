#pragma once
// The mixer between the game thread and the audio device.
//
// The game thread never touches the voices the device is mixing. Once per frame it hands over
// the frame's commands (start, update, stop) with the master gain, and picks up what the mixing
// side reported back: which voices ran out, and where every live voice is. Both hand-overs are a
// swap of small vectors under one mutex, so neither side waits for the other's work: the device
// thread mixes with the lock released, and the game thread never waits for a mix.
//
// `render` runs on whichever thread drives the output: the SDL device's callback, or the game
// thread itself for the silent device. It allocates nothing once the vectors have grown to the
// game's voice count.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace pitch {

struct MixCommand {
  enum class Kind : uint8_t { Start, Update, Stop };
  Kind kind = Kind::Start;
  uint32_t voice = 0;
  const AudioClip* clip = nullptr;  // Start only; must outlive the mixer
  float gain = 1;
  float pitch = 1;  // playback rate: 2 is an octave up and twice as fast
  bool loop = false;
  bool paused = false;
  bool ignoreMaster = false;  // Start only: the master volume does not scale this voice
};

struct VoiceTime {
  uint32_t voice;
  float seconds;  // position in the clip
};

class Mixer {
 public:
  explicit Mixer(int outputRate, int maxVoices = 64);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int outputRate() const { return outputRate_; }
  int maxVoices() const { return maxVoices_; }

  // ---- game thread
  // Takes the commands (leaving `commands` empty, capacity kept). `paused` holds every voice
  // where it is and outputs silence.
  void submit(std::vector<MixCommand>& commands, float masterGain, bool paused);
  // Voices that ended on their own since the last call (stopped ones are not reported), and the
  // position of every live voice at the last mix. Both vectors are overwritten.
  void collect(std::vector<uint32_t>& ended, std::vector<VoiceTime>& times);

  // ---- mixing side
  // Mixes `frames` mono samples into `out`, overwriting it. With `out` null the voices only
  // advance, exactly as far as a mix would take them: a headless run pays nothing per sample.
  void render(float* out, int frames);

  // Counters for tests, benchmarks and the headless report; any thread.
  uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }
  float lastPeak() const { return lastPeak_.load(std::memory_order_relaxed); }
  // The loudest sample since the mixer was made; the limiter keeps it under kLimiterCeiling.
  float highestPeak() const { return highestPeak_.load(std::memory_order_relaxed); }
  // The output curve: the identity up to the knee, then bending toward the ceiling (below full
  // scale) with a continuous slope.
  static float softLimit(float x);
  static constexpr float kLimiterKnee = 0.7f;
  static constexpr float kLimiterCeiling = 0.98f;
  int liveVoices() const { return liveVoices_.load(std::memory_order_relaxed); }

 private:
  struct Voice {
    uint32_t id;
    const AudioClip* clip;
    double position;  // in clip samples
    float gain, pitch;
    bool loop, paused;
    bool ignoreMaster;
  };
  void apply(const MixCommand& c);
  Voice* find(uint32_t id);

  const int outputRate_;
  const int maxVoices_;

  std::mutex mutex_;
  // Shared, under mutex_.
  std::vector<MixCommand> inbox_;
  float sharedMaster_ = 1;
  bool sharedPaused_ = false;
  std::vector<uint32_t> sharedEnded_;
  std::vector<VoiceTime> sharedTimes_;

  // Mixing side only.
  std::vector<MixCommand> work_;
  std::vector<Voice> voices_;  // in start order
  std::vector<uint32_t> ended_;
  std::vector<VoiceTime> times_;
  float master_ = 1;
  bool paused_ = false;

  std::atomic<uint64_t> framesMixed_{0};
  std::atomic<float> lastPeak_{0};
  std::atomic<float> highestPeak_{0};
  std::atomic<int> liveVoices_{0};
};

}  // namespace pitch
