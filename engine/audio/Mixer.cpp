#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace pitch {

Mixer::Mixer(int outputRate, int maxVoices) : outputRate_(std::max(1, outputRate)), maxVoices_(std::max(1, maxVoices)) {
  // Reserved up front so that neither side allocates while the game runs.
  const size_t n = static_cast<size_t>(maxVoices_);
  inbox_.reserve(n * 2);
  work_.reserve(n * 2);
  voices_.reserve(n);
  ended_.reserve(n);
  sharedEnded_.reserve(n);
  times_.reserve(n);
  sharedTimes_.reserve(n);
}

float Mixer::softLimit(float x) {
  const float level = std::abs(x);
  if (level <= kLimiterKnee) return x;
  constexpr float room = kLimiterCeiling - kLimiterKnee;
  const float bent = kLimiterKnee + room * std::tanh((level - kLimiterKnee) / room);
  return std::copysign(std::min(bent, kLimiterCeiling), x);
}

void Mixer::submit(std::vector<MixCommand>& commands, float masterGain, bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Appended, since several submits may come before the next render() and each command counts; of
  // gain and pause only the latest matters.
  inbox_.insert(inbox_.end(), commands.begin(), commands.end());
  sharedMaster_ = masterGain;
  sharedPaused_ = paused;
  commands.clear();
}

void Mixer::collect(std::vector<uint32_t>& ended, std::vector<VoiceTime>& times) {
  std::lock_guard<std::mutex> lock(mutex_);
  ended.assign(sharedEnded_.begin(), sharedEnded_.end());
  // Clearing reports each end once. Positions are left, so they repeat if no render() came in
  // between.
  sharedEnded_.clear();
  times.assign(sharedTimes_.begin(), sharedTimes_.end());
}

Mixer::Voice* Mixer::find(uint32_t id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void Mixer::apply(const MixCommand& c) {
  switch (c.kind) {
    case MixCommand::Kind::Start:
      // Past the voice limit, or with nothing to play, the voice ends at once: the game side
      // hears about it like any other end.
      if (static_cast<int>(voices_.size()) >= maxVoices_ || !c.clip || c.clip->sampleCount() == 0) {
        ended_.push_back(c.voice);
        return;
      }
      voices_.push_back({c.voice, c.clip, 0.0, c.gain, std::max(0.0f, c.pitch), c.loop, c.paused, c.ignoreMaster});
      return;
    case MixCommand::Kind::Update:
      if (Voice* v = find(c.voice)) {
        v->gain = c.gain;
        v->pitch = std::max(0.0f, c.pitch);
        v->loop = c.loop;
        v->paused = c.paused;
      }
      return;
    case MixCommand::Kind::Stop:
      std::erase_if(voices_, [&](const Voice& v) { return v.id == c.voice; });
      return;
  }
}

void Mixer::render(float* out, int frames) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    work_.swap(inbox_);
    master_ = sharedMaster_;
    paused_ = sharedPaused_;
  }
  for (const MixCommand& c : work_) apply(c);
  work_.clear();

  frames = std::max(0, frames);
  if (out) std::fill(out, out + frames, 0.0f);
  if (!paused_ && frames > 0) {
    for (Voice& v : voices_) {
      if (v.paused) continue;
      const std::vector<float>& s = v.clip->samples;
      const double n = static_cast<double>(v.clip->sampleCount());
      const double step = static_cast<double>(v.pitch) * v.clip->sampleRate / outputRate_;
      if (step <= 0) continue;
      const float g = v.ignoreMaster ? v.gain : v.gain * master_;
      bool ended = false;
      // A clip still being rendered plays on silently, so that it is heard in step once ready.
      if (!out || g == 0.0f || !v.clip->isReady()) {
        v.position += step * frames;
        if (v.position >= n) {
          if (v.loop)
            v.position = std::fmod(v.position, n);
          else
            ended = true;
        }
      } else {
        double pos = v.position;
        const size_t last = s.size() - 1;
        for (int i = 0; i < frames; ++i) {
          const size_t i0 = static_cast<size_t>(pos);
          const float frac = static_cast<float>(pos - static_cast<double>(i0));
          const float a = s[i0];
          const float b = i0 < last ? s[i0 + 1] : (v.loop ? s[0] : 0.0f);
          out[i] += g * (a + (b - a) * frac);
          pos += step;
          if (pos >= n) {
            if (!v.loop) {
              ended = true;
              break;
            }
            pos = std::fmod(pos, n);
          }
        }
        v.position = pos;
      }
      if (ended) {
        ended_.push_back(v.id);
        v.clip = nullptr;  // marks it for removal below
      }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.clip == nullptr; });
  }

  // A goal's roar on top of the crowd and a cheer adds up past full scale. Instead of clipping,
  // the sum bends softly above a knee toward a ceiling it never reaches; everything below the
  // knee passes untouched, and the curve has no memory, so a quiet sound after a loud moment is
  // heard at its own level at once.
  float peak = 0;
  if (out)
    for (int i = 0; i < frames; ++i) {
      out[i] = softLimit(out[i]);
      peak = std::max(peak, std::abs(out[i]));
    }

  times_.clear();
  for (const Voice& v : voices_) times_.push_back({v.id, static_cast<float>(v.position / v.clip->sampleRate)});
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sharedEnded_.insert(sharedEnded_.end(), ended_.begin(), ended_.end());
    sharedTimes_.assign(times_.begin(), times_.end());
  }
  ended_.clear();
  framesMixed_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
  lastPeak_.store(peak, std::memory_order_relaxed);
  if (peak > highestPeak_.load(std::memory_order_relaxed)) highestPeak_.store(peak, std::memory_order_relaxed);
  liveVoices_.store(static_cast<int>(voices_.size()), std::memory_order_relaxed);
}

}  // namespace pitch
