/*
 * Keeps the master volume and pause in the current run's own storage, so they outlast a scene
 * change and a new run starts from the defaults.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Run.h"

namespace pitch {

namespace {
struct Master {
  float volume = 1;
  bool paused = false;
};

Master& master() { return Run::current().get<Master>(); }
}  // namespace

float AudioListener::volume() { return master().volume; }

void AudioListener::setVolume(float v) {
  // NaN fails both of clamp's comparisons and would be stored.
  if (std::isnan(v)) return;
  master().volume = std::clamp(v, 0.0f, 1.0f);
}

bool AudioListener::paused() { return master().paused; }
void AudioListener::setPaused(bool p) { master().paused = p; }

void AudioListener::resetForTests() { master() = {}; }

}  // namespace pitch
