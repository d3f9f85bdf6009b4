#pragma once
// The shoot-out's computer kicker: the kit's, with the resets that end a turn. A random reset
// after the computer's kick reloads the scene (which restores the player's set-up) instead of
// placing the ball; a placed reset on a player's kick does the same. In the shooting drill's
// scene a placed reset also moves its "randomise_position" marker.

#include "minigames/penalty/ComputerKicker.h"

namespace minigames {

class ShootoutKicker : public penalty::ComputerKicker {
 public:
  static void reflect(pitch::TypeBuilder<ShootoutKicker>& t);
  void resetRandom() override;
  void resetAt(float x, float z) override;
};

}  // namespace minigames
