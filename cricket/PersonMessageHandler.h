#pragma once
// On the bowler and batter figures: relays their animations' messages ("PitchNow" at the
// release, "HitNow" when the bat meets the ball) to the innings controller.

#include "engine/core/Component.h"

namespace cricket {

class PersonMessageHandler : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<PersonMessageHandler>& t);
  void PitchNow();
  void HitNow();
};

}  // namespace cricket
