#include "engine/core/Time.h"
#include "football/MatchCommon.h"
#include "football/Player.h"

namespace football {

using namespace pitch;

// A quarter of the heading error sets both the turn rate (15 per second per degree of it) and
// the speed lost in the turn, so sharp turns cost up to a quarter of the speed per call.
void Player::TurnControlPlayer(Vec3 target) {
  Transform* t = transform();
  const float a = Vec3::angle(target - t->position(), t->forward()) * 0.25f;
  currentAcceleration *= 1 - math::clamp(a / 180.0f, 0.0f, 0.5f);
  const float turn = a * Time::deltaTime() * 15;
  t->rotate(Vec3::up(), football::localPoint(t, target).x > 0 ? turn : -turn);
}

}  // namespace football
