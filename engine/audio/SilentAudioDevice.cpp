#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"

namespace pitch {

SilentAudioDevice::SilentAudioDevice(Mixer& mixer, bool capture) : mixer_(mixer), capture_(capture) {}

int SilentAudioDevice::sampleRate() const { return mixer_.outputRate(); }

void SilentAudioDevice::advance(double seconds) {
  // A stalled frame (a debugger, a slow disk) must not mix minutes of audio in one go.
  seconds = seconds > 0 ? std::min(seconds, 10.0) : 0.0;
  owed_ += seconds * mixer_.outputRate();
  const double whole = std::floor(owed_);
  owed_ -= whole;
  const int frames = static_cast<int>(whole);
  if (!capture_) {
    mixer_.render(nullptr, frames);
    return;
  }
  const size_t at = captured_.size();
  captured_.resize(at + static_cast<size_t>(frames));
  mixer_.render(captured_.data() + at, frames);
}

}  // namespace pitch
