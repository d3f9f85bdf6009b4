/*
 * Follows the struck ball in fixed steps and turns its path into one outcome per kick.
 * fixedUpdate() starts watching when the shot controller's count changes, then compares the ball's
 * signed distance to the goal plane with that of the step before; decide() stores the result and
 * tells the listeners. Touches passed to noteTouch() only name a kick that never crossed the line.
 * After a decision nothing more is judged until reset() clears it and takes over the current shot
 * count.
 */
#include "minigames/penalty/GoalJudge.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Haptics.h"
#include "minigames/penalty/Current.h"
#include "minigames/penalty/ShotController.h"

namespace minigames::penalty {

using pitch::Vec3;

const char* outcomeName(Outcome o) {
  switch (o) {
    case Outcome::Pending:
      return "pending";
    case Outcome::Goal:
      return "goal";
    case Outcome::Saved:
      return "saved";
    case Outcome::Wide:
      return "wide";
    case Outcome::Over:
      return "over";
    case Outcome::Post:
      return "post";
    case Outcome::Blocked:
      return "blocked";
    case Outcome::Stopped:
      return "stopped";
  }
  return "?";
}

void GoalJudge::reflect(pitch::TypeBuilder<GoalJudge>& t) {
  t.field("ball", &GoalJudge::ball);
  t.field("halfWidth", &GoalJudge::halfWidth);
  t.field("height", &GoalJudge::height);
  t.field("stopSpeed", &GoalJudge::stopSpeed);
  t.field("stopTime", &GoalJudge::stopTime);
  t.field("timeout", &GoalJudge::timeout);
  t.field("farDistance", &GoalJudge::farDistance);
  t.handler("Reset", &GoalJudge::reset);
}

GoalJudge* GoalJudge::current() { return Current<GoalJudge>::ref.get(); }

void GoalJudge::awake() { Current<GoalJudge>::ref = this; }

// Clears the shared reference only while it still names this judge, so an older judge destroyed
// after a newer one woke leaves the newer one in place.
void GoalJudge::onDestroy() {
  if (Current<GoalJudge>::ref == this) Current<GoalJudge>::ref.reset();
}

int GoalJudge::subscribe(Listener listener) {
  const int id = nextId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void GoalJudge::unsubscribe(int id) {
  for (size_t i = 0; i < listeners_.size(); ++i)
    if (listeners_[i].id == id) {
      listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void GoalJudge::reset() {
  outcome_ = Outcome::Pending;
  area_ = Area::None;
  lastTouch_ = Touch::None;
  keeperTouched_ = false;
  watching_ = false;
  const ShotController* shots = ShotController::current();
  // Takes the present count as already seen, so a shot struck before the reset is not judged; the
  // next strike changes the count.
  seenShot_ = shots ? shots->shotCount() : 0;
}

void GoalJudge::noteTouch(Touch touch) {
  if (!watching_ || decided()) return;
  lastTouch_ = touch;
  if (touch == Touch::Keeper) keeperTouched_ = true;
}

Vec3 GoalJudge::linePoint() const { return transform()->position(); }
Vec3 GoalJudge::lineNormal() const { return transform()->forward(); }
// The kicker looks against the normal: a normal of (0, 0, -1) gives (0, 1, 0) x (0, 0, 1) = (1, 0,
// 0).
Vec3 GoalJudge::kickerRight() const { return Vec3::cross(Vec3::up(), -lineNormal()).normalized(); }

pitch::Rigidbody* GoalJudge::body() const {
  if (pitch::Rigidbody* b = ball.get()) return b;
  const ShotController* shots = ShotController::current();
  return shots ? shots->ballBody() : nullptr;
}

Area GoalJudge::areaOf(Vec3 world) const {
  const Vec3 rel = world - linePoint();
  const float x = Vec3::dot(rel, kickerRight());
  const bool top = rel.y > height * 0.5f;
  // With the default size a third is 1.22 and so is half the height: x = -1.5, y = 1.0 is
  // BottomLeft, x = 0.4, y = 1.8 is TopCenter.
  const float third = halfWidth / 3;
  if (x < -third) return top ? Area::TopLeft : Area::BottomLeft;
  if (x > third) return top ? Area::TopRight : Area::BottomRight;
  return top ? Area::TopCenter : Area::BottomCenter;
}

void GoalJudge::decide(Outcome o, Area a) {
  // The fields are written before the listeners run, so a reset() made by one of them is not
  // overwritten afterwards.
  outcome_ = o;
  if (o == Outcome::Goal) pitch::haptics::pulse(pitch::haptics::Pulse::Goal);
  if (o == Outcome::Saved) pitch::haptics::pulse(pitch::haptics::Pulse::Save);
  area_ = a;
  watching_ = false;
  ++decisions_;
  pitch::log::info("shot: {}", outcomeName(o));
  // A listener may reset the judge or unsubscribe; it runs on a copy.
  const std::vector<Entry> copy = listeners_;
  // Passes the arguments, not the fields, so later listeners still hear this decision after an
  // earlier one has reset the judge.
  for (const Entry& e : copy) e.listener(o == Outcome::Goal, a);
}

void GoalJudge::fixedUpdate() {
  pitch::Rigidbody* b = body();
  if (!b || decided()) return;
  const ShotController* shots = ShotController::current();
  const Vec3 pos = b->position();
  if (!watching_) {
    if (!shots) return;
    if (seenShot_ < 0) seenShot_ = shots->shotCount();
    if (shots->shotCount() == seenShot_) return;
    seenShot_ = shots->shotCount();
    watching_ = true;
    // This step only stores a position, because the crossing test needs two.
    previous_ = pos;
    shotTime_ = restTime_ = 0;
    return;
  }
  const float r = shots ? shots->ballRadius() : 0.11f;
  const Vec3 n = lineNormal(), o = linePoint();
  const float before = Vec3::dot(previous_ - o, n), now = Vec3::dot(pos - o, n);
  const Vec3 last = previous_;
  previous_ = pos;
  shotTime_ += pitch::Time::deltaTime();

  // The whole ball over the line: its centre a radius beyond the plane.
  if (before >= -r && now < -r) {
    // Finds the point within the step where the centre is a radius beyond the plane: r = 0.11,
    // before = 0.2, now = -0.4 gives f = 0.31 / 0.6, about 0.52.
    const float f = (before + r) / (before - now);
    const Vec3 at = last + (pos - last) * f;
    const Vec3 rel = at - o;
    const float x = Vec3::dot(rel, kickerRight());
    if (std::fabs(x) < halfWidth && rel.y < height && rel.y > -r)
      decide(Outcome::Goal, areaOf(at));
    else
      decide(rel.y >= height ? Outcome::Over : Outcome::Wide, Area::None);
    return;
  }

  const bool resting = b->velocity().magnitude() < stopSpeed;
  // One faster step starts the rest again from zero, so a ball that is slow only for a moment does
  // not end the kick.
  restTime_ = resting ? restTime_ + pitch::Time::deltaTime() : 0;
  const Vec3 rel = pos - o;
  const bool gone = now > farDistance || std::fabs(Vec3::dot(rel, kickerRight())) > farDistance;
  if (restTime_ >= stopTime || gone || shotTime_ >= timeout) {
    Outcome miss = Outcome::Stopped;
    // The keeper's touch outranks the last one: a parry onto the post is a save, though the
    // woodwork was touched last.
    if (keeperTouched_)
      miss = Outcome::Saved;
    else if (lastTouch_ == Touch::Woodwork)
      miss = Outcome::Post;
    else if (lastTouch_ == Touch::Wall)
      miss = Outcome::Blocked;
    decide(miss, Area::None);
  }
}

}  // namespace minigames::penalty
