/*
 * Stands a group of defenders between ball and goal, answers whether a planned shot would get past
 * them, and makes them jump. The jump has no call of its own: each fixed step compares the shot
 * controller's count with the last one seen, and a change starts the clock. place() both positions
 * the wall and takes the current count, so it belongs before the strike; called after it, the wall
 * would miss that jump.
 */
#include "minigames/penalty/FreeKickWall.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "minigames/penalty/Current.h"
#include "minigames/penalty/GoalJudge.h"
#include "minigames/penalty/ShotController.h"

namespace minigames::penalty {

using pitch::Vec3;

void FreeKickWall::reflect(pitch::TypeBuilder<FreeKickWall>& t) {
  t.field("players", &FreeKickWall::players);
  t.field("distance", &FreeKickWall::distance);
  t.field("minGoalGap", &FreeKickWall::minGoalGap);
  t.field("halfWidth", &FreeKickWall::halfWidth);
  t.field("height", &FreeKickWall::height);
  t.field("jumpHeight", &FreeKickWall::jumpHeight);
  t.field("jumpTime", &FreeKickWall::jumpTime);
}

FreeKickWall* FreeKickWall::current() { return Current<FreeKickWall>::ref.get(); }

void FreeKickWall::awake() {
  Current<FreeKickWall>::ref = this;
  // The height in the scene is taken as standing height; jumps are added to it and place() returns
  // to it.
  if (pitch::GameObject* p = players.get()) base_ = p->transform()->localPosition().y;
}

void FreeKickWall::onDestroy() {
  if (Current<FreeKickWall>::ref == this) Current<FreeKickWall>::ref.reset();
}

void FreeKickWall::setOn(bool on) {
  if (pitch::GameObject* p = players.get()) p->setActive(on);
  jumpClock_ = -1;
}

bool FreeKickWall::isOn() const {
  const pitch::GameObject* p = players.get();
  return p && p->activeInHierarchy();
}

void FreeKickWall::place(Vec3 ball) {
  const GoalJudge* judge = GoalJudge::current();
  const Vec3 goal = judge ? judge->linePoint() : Vec3{};
  Vec3 toGoal = goal - ball;
  toGoal.y = 0;
  const float length = toGoal.magnitude();
  if (length < 1e-3f) return;
  const Vec3 dir = toGoal / length;
  // With the default distances, a ball 20 from the goal gets the wall at 9.15 and one 11 away gets
  // it at 6.5, leaving 4.5 to the line. From 4 away the result would be negative, so it is held at
  // 0 and the wall stands at the ball.
  const float along = std::max(0.0f, std::min(distance, length - minGoalGap));
  transform()->setPositionAndRotation({ball.x + dir.x * along, 0, ball.z + dir.z * along},
                                      pitch::Quat::lookRotation(-dir));
  if (pitch::GameObject* p = players.get()) {
    Vec3 lp = p->transform()->localPosition();
    // A jump may have been cut off in the air, so the standing height is put back along with
    // stopping the clock.
    lp.y = base_;
    p->transform()->setLocalPosition(lp);
  }
  jumpClock_ = -1;
  const ShotController* shots = ShotController::current();
  seenShot_ = shots ? shots->shotCount() : 0;
}

bool FreeKickWall::clears(const Shot& shot, const FlightModel& model, float ballRadius) const {
  if (!isOn()) return true;
  const Vec3 at = transform()->position();
  const Vec3 facing = transform()->forward();
  // The plane has no ends, so a shot going round the wall crosses it too; the sideways distance
  // below tells the two apart.
  const Crossing c = predictCrossing(model, shot.from, shot.velocity, shot.curve, at, facing);
  if (!c.crosses) return true;
  const Vec3 rel = c.point - at;
  const float side = std::fabs(Vec3::dot(rel, transform()->right()));
  // The full jump height is counted whatever moment the ball arrives. With a ball radius of 0.11
  // and the default sizes, a shot must pass more than 1.41 to the side or above 2.31.
  return side > halfWidth + ballRadius || rel.y > height + jumpHeight + ballRadius;
}

void FreeKickWall::fixedUpdate() {
  pitch::GameObject* p = players.get();
  if (!p || !p->activeInHierarchy()) return;
  const ShotController* shots = ShotController::current();
  if (shots) {
    // When place() has not run, the first step only takes the count, so kicks made earlier do not
    // set off a jump.
    if (seenShot_ < 0) seenShot_ = shots->shotCount();
    if (shots->shotCount() != seenShot_) {
      seenShot_ = shots->shotCount();
      jumpClock_ = 0;
    }
  }
  if (jumpClock_ < 0) return;
  jumpClock_ += pitch::Time::deltaTime();
  // The floor under jumpTime avoids dividing by zero, and the cap at 1 makes the last step land
  // exactly at the end of the arc.
  const float u = std::min(jumpClock_ / std::max(jumpTime, 1e-3f), 1.0f);
  Vec3 lp = p->transform()->localPosition();
  // Half a sine wave: on the ground at 0 and 1, highest at 0.5, which is 0.25 s into a jump of 0.5
  // s.
  lp.y = base_ + jumpHeight * std::sin(u * pitch::kPi);
  p->transform()->setLocalPosition(lp);
  if (u >= 1) jumpClock_ = -1;
}

}  // namespace minigames::penalty
