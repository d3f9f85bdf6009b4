#pragma once
// The computer's kicker: a shot controller that also shoots by itself. shoot() picks a side (or
// takes the one asked for), a spot in the goal, a speed and a bend, and strikes at once:
//   - difficulty 0..1 moves the aim from near the keeper out toward the posts and from low up
//     toward the bar, and raises the speed; the aim is never exact, so hard shots also go wide
//     or over now and then;
//   - curve 0..1 is how much the shot may bend (either way);
//   - with a wall standing, it tries its choices against the wall and takes one that clears it.
// Its resets clear the shot-by-computer flag; a game mode may override them.

#include "minigames/penalty/ShotController.h"

namespace minigames::penalty {

enum class ShotSide { Left = -1, Either = 0, Right = 1 };

class ComputerKicker : public ShotController {
 public:
  static void reflect(pitch::TypeBuilder<ComputerKicker>& t);
  float easySpeed = 15, hardSpeed = 27;  // units per second at difficulty 0 and 1
  float maxBend = 11;                    // sideways acceleration at curve 1

  bool shotByComputer = false;

  // Sides are the kicker's, looking at the goal.
  void shoot(ShotSide side, float curve, float difficulty);
  // The shot shoot() would take for a given draw; `draws` are six numbers in [0, 1].
  Shot choose(ShotSide side, float curve, float difficulty, const float draws[6]) const;

  void resetRandom() override;
  void resetAt(float x, float z) override;

  static ComputerKicker* current() { return dynamic_cast<ComputerKicker*>(ShotController::current()); }
};

}  // namespace minigames::penalty
