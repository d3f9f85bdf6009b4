#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace pitch {

void AudioListener::setVolume(float v) {
  // NaN would pass through the clamp unchanged, so the old volume is kept.
  if (std::isnan(v)) return;
  volume_ = std::clamp(v, 0.0f, 1.0f);
}

void AudioListener::resetForTests() {
  volume_ = 1;
  paused_ = false;
}

}  // namespace pitch
