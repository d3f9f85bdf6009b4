#pragma once
// The deliveries a bowler chooses from, uniformly, ball by ball.

#include <vector>

#include "cricket/Pitch.h"
#include "engine/core/Component.h"

namespace cricket {

class PitchData : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<PitchData>& t);
  std::vector<Pitch> pitches;
};

}  // namespace cricket
