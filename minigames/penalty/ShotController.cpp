/*
 * Turns a finger swipe or a stick flick into a struck ball. update() gathers screen points and
 * their times from either source into the same two lists, and moves the phase from Ready to Aiming
 * once the swipe qualifies. lateUpdate() then plans the shot afresh from those points each frame
 * and strikes it at the moment of contact, which makes the phase Struck; placeBall() brings it
 * back to Ready. Planning changes no state, so a shot can be worked out without being kicked, and
 * it starts from the placed spot, not from where the ball lies.
 */
#include "minigames/penalty/ShotController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/Haptics.h"
#include "engine/ui/UiSystem.h"
#include "kit/CustomInput.h"
#include "minigames/penalty/AimLine.h"
#include "minigames/penalty/Current.h"
#include "minigames/penalty/GoalJudge.h"
#include "minigames/penalty/ShotBall.h"

namespace minigames::penalty {

using pitch::Vec2;
using pitch::Vec3;

namespace {
// Points beyond this many are dropped, which freezes the swipe's aim and duration. awake()
// reserves the same number, so the lists do not grow in memory during a swipe.
constexpr size_t kMaxPoints = 96;
constexpr float kStickRest = 0.2f;       // a stick nearer its middle than this is let go
constexpr float kStickFallBack = 0.75f;  // of the furthest throw: below it the flick is over
}  // namespace

void ShotController::reflect(pitch::TypeBuilder<ShotController>& t) {
  t.field("ball", &ShotController::ball);
  t.field("kickerRig", &ShotController::kickerRig);
  t.field("kickerName", &ShotController::kickerName);
  t.field("kickerClip", &ShotController::kickerClip);
  t.field("contactEvent", &ShotController::contactEvent);
  t.field("rangeMin", &ShotController::rangeMin);
  t.field("rangeMax", &ShotController::rangeMax);
  t.field("minSwipePixels", &ShotController::minSwipePixels);
  t.field("stickReach", &ShotController::stickReach);
  t.field("maxRayDistance", &ShotController::maxRayDistance);
  t.field("minSpeed", &ShotController::minSpeed);
  t.field("maxSpeed", &ShotController::maxSpeed);
  t.field("slowSwipe", &ShotController::slowSwipe);
  t.field("fastSwipe", &ShotController::fastSwipe);
  t.field("reachGain", &ShotController::reachGain);
  t.field("curveGain", &ShotController::curveGain);
  t.field("maxCurve", &ShotController::maxCurve);
  t.field("aimLine", &ShotController::aimLine);
  t.field("aimMarker", &ShotController::aimMarker);
  t.handler("Reset", &ShotController::resetRandom);
}

ShotController* ShotController::current() { return Current<ShotController>::ref.get(); }

void ShotController::awake() {
  Current<ShotController>::ref = this;
  points_.reserve(kMaxPoints);
  times_.reserve(kMaxPoints);
}

void ShotController::onDestroy() {
  // Another controller may have woken since and taken the place; its reference must stay.
  if (Current<ShotController>::ref == this) Current<ShotController>::ref.reset();
}

void ShotController::start() {
  if (pitch::Rigidbody* b = ball.get()) {
    const Vec3 p = b->position();
    // Keeps the scene's x and z, while the height comes from the ball's radius.
    placeBall(p.x, p.z);
  }
}

pitch::Rigidbody* ShotController::ballBody() const { return ball.get(); }

float ShotController::ballRadius() const {
  const pitch::Rigidbody* b = ball.get();
  const auto* s = b ? b->getComponent<pitch::SphereCollider>() : nullptr;
  if (!s) return 0.11f;
  const Vec3 scale = s->transform()->lossyScale();
  // The largest axis counts: a radius of 0.11 under a scale of (1, 2, 1) gives 0.22.
  return s->radius() * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

Vec3 ShotController::goalPoint() const {
  const GoalJudge* j = GoalJudge::current();
  return j ? j->linePoint() : Vec3{};
}

Vec3 ShotController::goalNormal() const {
  const GoalJudge* j = GoalJudge::current();
  return j ? j->lineNormal() : Vec3::back();
}

// Up crossed with the level direction to the goal: with the goal along +z the result is +x. A ball
// right at the goal point has no such direction, so the reversed goal normal stands in.
Vec3 ShotController::kickerRight() const {
  Vec3 toGoal = goalPoint() - spot_;
  toGoal.y = 0;
  if (toGoal.sqrMagnitude() < 1e-6f) toGoal = -goalNormal();
  return Vec3::cross(Vec3::up(), toGoal.normalized()).normalized();
}

FlightModel ShotController::flightModel() const {
  FlightModel m;
  m.gravity = pitch::Physics::gravity();
  m.dt = pitch::Time::fixedDeltaTime();
  if (const pitch::Rigidbody* b = ball.get()) m.drag = b->drag();
  return m;
}

void ShotController::resetRandom() {
  placeBall(pitch::random::range(rangeMin.x, rangeMax.x), pitch::random::range(rangeMin.y, rangeMax.y));
}

void ShotController::resetAt(float x, float z) { placeBall(x, z); }

// Readies a new kick from any phase. `spot_` is set first because the rig's turn is worked out
// from it, and later aiming and planning start from it.
void ShotController::placeBall(float x, float z) {
  const float r = ballRadius();
  spot_ = {x, r, z};
  if (pitch::Rigidbody* b = ball.get()) {
    b->setVelocity({});
    b->setAngularVelocity({});
    b->setPosition(spot_);
    b->setRotation(pitch::Quat::identity());
    if (auto* s = b->getComponent<ShotBall>()) s->stopCurve();
  }
  if (pitch::Transform* rig = kickerRig.get()) {
    rig->setPosition({x, 0, z});
    Vec3 toGoal = goalPoint() - spot_;
    toGoal.y = 0;
    if (toGoal.sqrMagnitude() > 1e-6f) rig->setRotation(pitch::Quat::lookRotation(toGoal));
  }
  phase_ = Phase::Ready;
  // A finger still down from the last kick cannot carry on, since only a touch that begins is
  // picked up.
  finger_ = -1;
  fingerUp_ = false;
  points_.clear();
  times_.clear();
  // A stick held over through the reset must come back to rest before it can shoot.
  stick_ = Stick::Spent;
  // beginKick() sets this only when it finds the clip, so a leftover would decide the contact of a
  // later kick that has none.
  kicker_.reset();
  if (AimLine* line = aimLine.get()) line->hide();
  if (pitch::Transform* m = aimMarker.get()) {
    const Vec3 g = goalPoint();
    m->setPosition({g.x, g.y + 0.02f, g.z});
  }
  showMarker(false);
}

void ShotController::showMarker(bool shown) {
  pitch::Transform* m = aimMarker.get();
  if (!m) return;
  std::vector<pitch::Renderer*> renderers;
  m->gameObject()->getComponentsInChildren(renderers, true);
  for (pitch::Renderer* r : renderers) r->setEnabled(shown);
}

// Needs at least one point in `points_`. With the default 11 pixels, a move of (3, 10) is too
// short at about 10.4, and (3, 11) is long enough at about 11.4.
bool ShotController::canStart(Vec2 at) const {
  const Vec2 d = at - points_.front();
  if (d.y <= 0 || d.magnitude() < minSwipePixels) return false;
  const pitch::Camera* cam = pitch::Camera::main();
  if (!cam) return false;
  const pitch::Ray ray = cam->screenPointToRay(at);
  pitch::RaycastHit hit;
  if (!pitch::Physics::raycast(ray.origin, ray.direction, hit, maxRayDistance, pitch::Physics::kAllLayers,
                               pitch::QueryTriggers::Ignore))
    return false;
  // While the ball is the first thing under the finger the swipe waits; it can start once the
  // finger has moved past it.
  return hit.collider && !hit.collider->gameObject()->compareTag("Ball");
}

void ShotController::beginKick() {
  pitch::GameObject* kicker = kickerName.empty() ? nullptr : world().find(kickerName);
  // The phase stays Ready, so the search is repeated while the swipe goes on.
  if (!kickerName.empty() && !kicker) return;  // nobody to take the kick
  phase_ = Phase::Aiming;
  contactTime_ = -1;
  if (!kicker) return;
  kicker->transform()->setParent(nullptr, true);
  auto* anim = kicker->getComponent<pitch::Animation>();
  if (!anim) return;
  anim->crossFade(kickerClip, 0.12f);
  if (pitch::AnimationState* s = anim->state(kickerClip)) {
    kicker_ = anim;
    // The last matching event wins, and the state's own events come second, so they override those
    // of the clip.
    for (const pitch::AnimationEvent& e : s->clip().events)
      if (e.handler == contactEvent) contactTime_ = e.time;
    for (const pitch::AnimationEvent& e : s->events())
      if (e.handler == contactEvent) contactTime_ = e.time;
    // A clip without the event kicks halfway through.
    if (contactTime_ < 0) contactTime_ = s->length() * 0.5f;
  }
}

void ShotController::update() {
  // A struck ball takes no more input until the next placement, and a paused game takes none at
  // all.
  if (phase_ == Phase::Struck || pitch::Time::timeScale() <= 0) return;
  const pitch::UiSystem* ui = world().system<pitch::UiSystem>();
  // Unscaled time keeps slow motion from changing the measured speed of a swipe.
  const float now = pitch::Time::unscaledTime();
  // Runs before the touches, so a flick that starts in this frame already keeps a finger from
  // starting a swipe as well.
  followStick(now);
  for (const pitch::Touch& t : pitch::Input::touches()) {
    // One finger is followed at a time. A touch that began on the user interface is not taken up
    // later, even if it slides off.
    if (finger_ < 0) {
      if (phase_ == Phase::Ready && stick_ != Stick::Flicking && t.phase == pitch::TouchPhase::Began &&
          !(ui && ui->isFingerOnUi(t.fingerId))) {
        finger_ = t.fingerId;
        fingerUp_ = false;
        points_.assign(1, t.position);
        times_.assign(1, now);
      }
      continue;
    }
    if (t.fingerId != finger_) continue;
    const bool up = t.phase == pitch::TouchPhase::Ended || t.phase == pitch::TouchPhase::Canceled;
    // Only movement adds a point, so a finger that rests at the end does not lengthen the swipe's
    // time unless it moves again.
    if (t.phase != pitch::TouchPhase::Began && points_.size() < kMaxPoints &&
        (t.position - points_.back()).sqrMagnitude() > 0) {
      points_.push_back(t.position);
      times_.push_back(now);
    }
    // Checked before the lift is handled, so a quick swipe whose last point is the first to
    // qualify still kicks.
    if (phase_ == Phase::Ready && points_.size() > 1 && canStart(points_.back())) beginKick();
    if (up) {
      finger_ = -1;
      if (phase_ == Phase::Ready) {
        points_.clear();
        times_.clear();
      } else {
        // The points stay, because the kicker may still be running up and the shot is planned from
        // them at contact.
        fingerUp_ = true;
      }
    }
  }
}

void ShotController::aimStick() {
  stickPixels_ = 0.3f * static_cast<float>(pitch::Screen::height());
  stickUp_ = {0, 1};
  const pitch::Camera* cam = pitch::Camera::main();
  if (!cam) return;
  // Straight up on the stick is straight at the goal's middle, wherever the ball lies.
  const Vec3 b = cam->worldToScreenPoint(spot_);
  const Vec3 g = cam->worldToScreenPoint(goalPoint() + Vec3{0, 1.9f, 0});
  const Vec2 toGoal{g.x - b.x, g.y - b.y};
  const float d = toGoal.magnitude();
  if (d < 1 || toGoal.y <= 0) return;
  stickUp_ = toGoal / d;
  // Divides by `reachGain` because planSwipe() multiplies by it again: for a goal 270 pixels away,
  // a gain of 1.35 and a reach of 1, full throw is 200 pixels, which planning stretches back to
  // 270.
  stickPixels_ = d / std::max(reachGain, 1e-3f) * stickReach;
}

// Feeds the stick into the same point lists as a finger. The stick goes from AtRest to Flicking to
// Spent, and only a return to the middle makes it AtRest again.
void ShotController::followStick(float now) {
  const Vec2 stick{kit::CustomInput::GetAxisRaw("Penalty", "AimX"), kit::CustomInput::GetAxisRaw("Penalty", "AimY")};
  const float throw_ = stick.magnitude();
  if (stick_ != Stick::Flicking) {
    if (throw_ < kStickRest) {
      stick_ = Stick::AtRest;
      return;
    }
    // Only a flick up from rest, with no finger swiping, starts a shot.
    if (stick_ == Stick::Spent || phase_ != Phase::Ready || finger_ >= 0 || stick.y <= 0) {
      stick_ = Stick::Spent;
      return;
    }
    const pitch::Camera* cam = pitch::Camera::main();
    const Vec3 b = cam ? cam->worldToScreenPoint(spot_) : Vec3{};
    stick_ = Stick::Flicking;
    stickPeak_ = 0;
    aimStick();
    fingerUp_ = false;
    // It was at rest a frame ago: the swipe starts at the ball then.
    points_.assign(1, Vec2{b.x, b.y});
    times_.assign(1, now - pitch::Time::unscaledDeltaTime());
  }
  // The limit follows the furthest throw: a flick that peaked at 1.0 ends below 0.75, one that
  // peaked at 0.4 ends below 0.3. This frame's position is not recorded, so the fall back does not
  // shorten the aim.
  if (throw_ < kStickRest || throw_ < stickPeak_ * kStickFallBack) {
    stick_ = Stick::Spent;
    if (phase_ == Phase::Ready) {
      points_.clear();
      times_.clear();
    } else {
      fingerUp_ = true;
    }
    return;
  }
  stickPeak_ = std::max(stickPeak_, throw_);
  // `stickUp_` turned a quarter clockwise: (0, 1) gives (1, 0).
  const Vec2 right{stickUp_.y, -stickUp_.x};
  const Vec2 at = points_.front() + (right * stick.x + stickUp_ * stick.y) * stickPixels_;
  if (points_.size() < kMaxPoints && (at - points_.back()).sqrMagnitude() > 0) {
    points_.push_back(at);
    times_.push_back(now);
  }
  if (phase_ == Phase::Ready && points_.size() > 1 && canStart(points_.back())) beginKick();
}

// Runs after update(), so the shot includes this frame's points. The shot shown and the shot
// struck are the same one.
void ShotController::lateUpdate() {
  if (phase_ != Phase::Aiming) return;
  bool contact;
  if (pitch::Animation* anim = kicker_.get()) {
    const pitch::AnimationState* s = anim->state(kickerClip);
    // A state that is gone or no longer enabled counts as contact too; otherwise a clip that ended
    // between two frames before its contact was seen would leave the ball unkicked.
    contact = !s || !s->enabled || s->time >= contactTime_;
  } else {
    contact = fingerUp_;  // no kick clip: the ball goes when the finger lifts
  }
  // The marker stays where the player's shot crosses the line; a computer's shot gives no hint.
  const Shot shot = swipeShot();
  // Needed on the contact frame as well: it puts the marker where it stays after the kick, as
  // strike() hides only the line.
  showAim(shot);
  if (contact) {
    pitch::haptics::pulse(pitch::haptics::Pulse::Kick);  // the player's own swipe (a computer's shot buzzes nothing)
    strike(shot);
  } else {
    showMarker(true);
  }
}

// Keeps the sign of the furthest point. For (0, 0), (10, 50), (0, 100) the line is 100 long and
// the middle point lies 10 to its right, so the bend is 0.1. Two points or a swipe of almost no
// length count as straight.
float ShotController::swipeBend(const std::vector<Vec2>& points) {
  if (points.size() < 3) return 0;
  const Vec2 chord = points.back() - points.front();
  const float len = chord.magnitude();
  if (len < 1e-3f) return 0;
  const Vec2 right{chord.y / len, -chord.x / len};
  float most = 0;
  for (const Vec2& p : points) {
    const float d = Vec2::dot(p - points.front(), right);
    if (std::fabs(d) > std::fabs(most)) most = d;
  }
  return most / len;
}

Shot ShotController::swipeShot() const {
  // With no swipe to read, a slow straight shot at one unit above the goal point.
  if (points_.size() < 2) return plan(goalPoint() + Vec3{0, 1, 0}, minSpeed, 0);
  const float seconds = times_.back() - times_.front();
  return planSwipe(points_.front(), points_.back(), seconds, swipeBend(points_));
}

Shot ShotController::planSwipe(Vec2 from, Vec2 to, float seconds, float bend) const {
  const Vec2 s = to - from;
  const float heights = s.magnitude() / static_cast<float>(pitch::Screen::height());
  // The floor of 1/60 s keeps a swipe with no measurable duration from dividing by zero. With the
  // defaults, half a screen height in 0.2 s is a rate of 2.5, a power of about 0.66 and a speed of
  // about 24.
  const float rate = heights / std::max(seconds, 1.0f / 60.0f);
  const float power = pitch::math::clamp01((rate - slowSwipe) / std::max(fastSwipe - slowSwipe, 1e-3f));
  const float speed = minSpeed + (maxSpeed - minSpeed) * power;

  const Vec3 n = goalNormal(), o = goalPoint();
  Vec3 target = o + Vec3{0, 1, 0};
  if (const pitch::Camera* cam = pitch::Camera::main()) {
    const Vec3 b = cam->worldToScreenPoint(spot_);
    // The swipe is laid from the ball's place on the screen, so where the finger went down does
    // not matter, only its way from there.
    const pitch::Ray ray = cam->screenPointToRay(Vec2{b.x, b.y} + s * reachGain);
    const float denom = Vec3::dot(ray.direction, n);
    const float along = std::fabs(denom) > 1e-5f ? Vec3::dot(o - ray.origin, n) / denom : -1;
    // A swipe aimed at the sky meets the plane behind the camera, or never: send it high over.
    target = along > 0 ? ray.getPoint(along) : o + Vec3{0, 12, 0};
  }
  // Keeps the ball's centre from being aimed lower than where it touches the ground.
  target.y = std::max(target.y, ballRadius());
  // The minus sends the force against the bow: a bend of 0.1 to the right at speed 24 gives 8.4 to
  // the left, and a bend of 0.2 would give 16.8 but is held at 16.
  const float sideways = pitch::math::clamp(-bend * curveGain * speed, -maxCurve, maxCurve);
  return plan(target, speed, sideways);
}

Shot ShotController::plan(Vec3 target, float speed, float sideways) const {
  Shot shot;
  shot.from = spot_;
  shot.target = target;
  shot.speed = speed;
  shot.curve = kickerRight() * sideways;
  // The solver is given the curve as well, so the launch allows for the bend on its way to the
  // target.
  shot.velocity = solveLaunch(flightModel(), spot_, target, speed, shot.curve);
  return shot;
}

void ShotController::showAim(const Shot& shot) {
  const FlightModel m = flightModel();
  if (AimLine* line = aimLine.get()) {
    samplePath(m, shot.from, shot.velocity, shot.curve, goalPoint(), goalNormal(), 2, path_);
    line->show(path_);
  }
  if (pitch::Transform* marker = aimMarker.get()) {
    const Crossing c = predictCrossing(m, shot.from, shot.velocity, shot.curve, goalPoint(), goalNormal());
    // If the path does not reach the goal line, the marker stays where it was.
    if (c.crosses) marker->setPosition(c.point);
  }
}

// Does not check the phase, so a caller can strike without a swipe. The phase, the last shot and
// the count change even when there is no ball.
void ShotController::strike(const Shot& shot) {
  pitch::Rigidbody* b = ball.get();
  phase_ = Phase::Struck;
  finger_ = -1;
  if (AimLine* line = aimLine.get()) line->hide();
  // Stored before the count goes up, so whoever sees a new shotCount() finds that shot in
  // lastShot().
  last_ = shot;
  ++shots_;
  if (!b) return;
  // A kinematic or constrained body would not fly freely with the velocity set below, so both are
  // lifted first.
  b->setKinematic(false);
  b->setConstraints(pitch::RigidbodyConstraints::None);
  b->setVelocity(shot.velocity);
  // Top spin along the flight and side spin with the bend, for the look of it.
  const Vec3 flat{shot.velocity.x, 0, shot.velocity.z};
  const Vec3 roll = flat.sqrMagnitude() > 0 ? Vec3::cross(Vec3::up(), flat.normalized()) : Vec3{};
  // A curve of 10 to the kicker's right adds a spin of -4 about the up axis.
  b->setAngularVelocity(roll * 5.0f - Vec3::up() * (Vec3::dot(shot.curve, kickerRight()) * 0.4f));
  b->wakeUp();
  auto* spin = b->getComponent<ShotBall>();
  // A ball placed without a ShotBall gets one at its first strike, since the bend depends on it.
  if (!spin) spin = b->gameObject()->addComponent<ShotBall>();
  // Called for a straight shot too: a zero curve switches off a bend left from before.
  spin->beginCurve(shot.curve);
}

}  // namespace minigames::penalty
