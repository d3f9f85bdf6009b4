#pragma once
// A pair of floats read from content as { "min": a, "max": b }. Nothing orders the two: callers
// that test a value against the range (UtilityExtensions::BetweenInclusive) accept either order.

#include "engine/core/Registry.h"

namespace kit {

struct FloatRange {
  float min = 0;
  float max = 0;

  static void describe(pitch::StructFields<FloatRange>& f) {
    f.field("min", &FloatRange::min);
    f.field("max", &FloatRange::max);
  }
};

}  // namespace kit
