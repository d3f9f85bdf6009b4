#include "engine/app/Stutter.h"

#include <fmt/format.h>

namespace pitch {

// Apart from the game's stream, which is seeded with the same number.
Stutter::Stutter(double chance, double seconds, uint64_t seed)
    : chance_(chance), seconds_(seconds), draws_(seed ^ 0x5eed'57a7'7e40'0001ull) {}

double Stutter::next(double frameSeconds) {
  if (!active()) return frameSeconds;
  const bool slow = draws_.value() < chance_ || chance_ >= 1;  // value() reaches 1
  return slow ? seconds_ : frameSeconds;
}

std::string Stutter::describe() const {
  return fmt::format("stutter: {:.4g}% of the frames last {:.4g} ms of game time", chance_ * 100, seconds_ * 1000);
}

}  // namespace pitch
