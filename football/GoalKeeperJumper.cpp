/*
 * Runs at each entry of the ball into the trigger: onTriggerEnter gathers position, velocity,
 * ownership and a random draw, and Decide works from those and the keeper's state. A dive is
 * started by writing the keeper's jump distance, rotation, clip and state, which
 * GoalKeeperr::updateState then plays out frame by frame.
 */
#include "football/GoalKeeperJumper.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "football/Ball.h"
#include "football/CoreGame.h"
#include "football/Goal.h"
#include "football/GoalKeeperr.h"

namespace football {

using pitch::Vec3;
using KS = GoalKeeperr::GoalKeeper_State;

void GoalKeeperJumper::reflect([[maybe_unused]] pitch::TypeBuilder<GoalKeeperJumper>& t) {
  t.field("goalKeeper", &GoalKeeperJumper::goalKeeper);
  t.field("coreGame", &GoalKeeperJumper::coreGame);
}

void GoalKeeperJumper::start() {
  if (pitch::Transform* parent = transform()->parent()) goalKeeper = parent->gameObject()->getComponent<GoalKeeperr>();
  coreGame = world().findObjectOfType<CoreGame>();
}

void GoalKeeperJumper::onTriggerEnter(pitch::Collider* other) {
  if (!other || !other->gameObject()->compareTag("Ball")) return;
  // The draw runs from 0 to 4, and Decide ignores the ball on 0.
  const int draw = pitch::random::range(0, 5);
  pitch::Rigidbody* body = other->attachedRigidbody();
  const auto* ball = other->gameObject()->getComponent<football::Ball>();
  // Without a rigidbody the velocity is zero, which is below the shot speed, so no dive follows.
  Decide(other->transform()->position(), body ? body->velocity() : Vec3::zero(), ball && ball->owner, draw);
}

bool GoalKeeperJumper::Decide(Vec3 ballPosition, Vec3 velocity, bool ballHasOwner, int draw) {
  GoalKeeperr* keeper = goalKeeper.get();
  if (!keeper || draw == 0) return false;
  const Goal* goal = keeper->goal.get();
  if (!goal) return false;  // without its goal the keeper cannot tell a shot from a clearance
  pitch::Transform* k = keeper->transform();
  // A ball moving out toward the pitch needs no save.
  if (Vec3::angle(goal->transform()->forward(), velocity) < 90) return false;
  if (k->inverseTransformPoint(ballPosition).z < 0) return false;
  if (keeper->state == KS::GO_ORIGIN_GOALKEEPER) return false;

  const float d = Vec3::distance(k->position(), ballPosition);
  // Moves the ball along its path to about one unit short of the keeper's distance: from 6 units
  // away it is carried 5 units on.
  const Vec3 predicted = ballPosition + velocity.normalized() * (d - 1);
  const Vec3 l = k->inverseTransformPoint(predicted);
  // Twice the predicted offset, capped by the difficulty's reach: an offset of 1.5 gives 3 if the
  // reach allows it. It is written even when no dive follows.
  keeper->distanceToJump = std::min(2 * l.magnitude(), keeper->diveReach());

  if (velocity.magnitude() <= kMinShotSpeed || keeper->isDiving() || ballHasOwner) return false;
  const bool low = l.y < kLowDive;
  const char* clip = nullptr;
  KS next = KS::RESTING;
  if (l.x < -kCentreLine) {
    clip = low ? "gk_clear_left_down" : "gk_clear_left_up";
    next = low ? KS::JUMP_LEFT_RASO : KS::JUMP_LEFT;
  } else if (l.x > kCentreLine) {
    clip = low ? "gk_clear_right_down" : "gk_clear_right_up";
    next = low ? KS::JUMP_RIGHT_RASO : KS::JUMP_RIGHT;
  } else {
    return false;
  }
  // The dive slides along the keeper's own right axis, so it is first lined up with the goal.
  k->setRotation(goal->transform()->rotation());
  if (auto* anim = keeper->getComponent<pitch::Animation>()) anim->play(clip);
  keeper->state = next;
  return true;
}

}  // namespace football
