/*
 * Turns a side, a curve and a difficulty into a shot at a point in the goal. The random numbers
 * are drawn in shoot() and handed to choose(), which has no randomness of its own, so the same
 * draws give the same shot in the same scene. The result then goes to the base controller's
 * strike, and the flag that marks it as the computer's is raised until a reset.
 */
#include "minigames/penalty/ComputerKicker.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "minigames/penalty/FreeKickWall.h"
#include "minigames/penalty/GoalJudge.h"

namespace minigames::penalty {

using pitch::Vec3;

void ComputerKicker::reflect(pitch::TypeBuilder<ComputerKicker>& t) {
  t.base<ShotController>();
  t.field("easySpeed", &ComputerKicker::easySpeed);
  t.field("hardSpeed", &ComputerKicker::hardSpeed);
  t.field("maxBend", &ComputerKicker::maxBend);
  t.field("shotByComputer", &ComputerKicker::shotByComputer);
}

void ComputerKicker::resetRandom() {
  shotByComputer = false;
  ShotController::resetRandom();
}

void ComputerKicker::resetAt(float x, float z) {
  ShotController::resetAt(x, z);
  shotByComputer = false;
}

Shot ComputerKicker::choose(ShotSide side, float curve, float difficulty, const float draws[6]) const {
  const float d = pitch::math::clamp01(difficulty);
  const GoalJudge* judge = GoalJudge::current();
  const float halfWidth = judge ? judge->halfWidth : 3.66f;
  const float height = judge ? judge->height : 2.44f;
  // The enum's values -1 and 1 serve directly as the sign along the kicker's right; Either is 0
  // and would aim at the middle, so a draw picks a side.
  float sign = static_cast<float>(side);
  if (side == ShotSide::Either) sign = draws[0] < 0.5f ? -1.0f : 1.0f;
  // Out from the middle toward the post, with a scatter that shrinks less than the aim grows.
  const float out = halfWidth * (0.12f + 0.78f * d) + (draws[1] - 0.5f) * (1.5f - 0.5f * d);
  const float up = height * (0.1f + 0.75f * d * draws[2]) + (draws[3] - 0.5f) * 0.5f;
  // At difficulty 1 the sideways aim is 3.29 give or take 0.5, which can pass a post at 3.66. At
  // difficulty 0 the height is 0.24 give or take 0.25, so the ball's radius is the floor that
  // keeps the target above the grass.
  const Vec3 target = goalPoint() + kickerRight() * (sign * out) + Vec3{0, std::max(up, ballRadius()), 0};
  const float speed = easySpeed + (hardSpeed - easySpeed) * d + (draws[4] - 0.5f) * 3;
  // A draw of 0.5 gives a straight shot; 0 and 1 give the full bend to opposite sides.
  const float bend = maxBend * pitch::math::clamp01(curve) * (draws[5] * 2 - 1);
  return plan(target, speed, bend);
}

void ComputerKicker::shoot(ShotSide side, float curve, float difficulty) {
  const FreeKickWall* wall = FreeKickWall::current();
  const bool walled = wall && wall->isOn();
  Shot best;
  // Without a wall the first choice is taken. With one, twelve tries bound the search, and if none
  // of them clears, the last is struck anyway.
  for (int attempt = 0; attempt < 12; ++attempt) {
    float draws[6];
    for (float& x : draws) x = pitch::random::value();
    best = choose(side, curve, difficulty, draws);
    if (!walled || wall->clears(best, flightModel(), ballRadius())) break;
    // Blocked by the wall: a bolder aim on the next try.
    difficulty = std::min(1.0f, difficulty + 0.1f);
  }
  strike(best);
  shotByComputer = true;
}

}  // namespace minigames::penalty
