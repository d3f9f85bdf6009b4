#pragma once
// Slow frames on purpose (--stutter P:MS): with chance P a frame lasts MS milliseconds of game
// time instead of its own length, as on a phone that stutters or in a browser collecting its
// garbage, so that a run shows whether anything in the game waits for a frame it may never get.
// The draws come from a stream of their own seeded from the run's seed: a run stutters the same
// way every time, and the game's own random draws are the ones it would make at that pace.

#include <cstdint>
#include <string>

#include "engine/core/Random.h"

namespace pitch {

class Stutter {
 public:
  Stutter() = default;
  Stutter(double chance, double seconds, uint64_t seed);
  bool active() const { return chance_ > 0 && seconds_ > 0; }
  // For the log, as a warning: a run's figures with slow frames put in are not a normal run's.
  std::string describe() const;
  // The length of the next frame, given the length it would have.
  double next(double frameSeconds);

 private:
  double chance_ = 0, seconds_ = 0;
  RandomStream draws_;
};

}  // namespace pitch
