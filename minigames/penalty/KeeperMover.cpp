/*
 * Slides the keeper along the goal line toward one wanted offset from its home position. update()
 * sets that offset from the player's finger or keys, while fixedUpdate() picks it at random under
 * computer control and does the moving for both at a limited speed. start() must have stored the
 * home position before fixedUpdate() moves anything. Once PenaltyKeeper reacts to a shot this
 * class stops moving the body, so the two do not both write its position.
 */
#include "minigames/penalty/KeeperMover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "kit/CustomInput.h"
#include "minigames/penalty/Current.h"
#include "minigames/penalty/GoalJudge.h"
#include "minigames/penalty/PenaltyKeeper.h"
#include "minigames/penalty/ShotController.h"

namespace minigames::penalty {

using pitch::Vec3;

namespace {
// The default direction matches the one the keeper's own code uses without a judge, so both
// measure sideways the same way.
Vec3 lineRight() {
  const GoalJudge* j = GoalJudge::current();
  return j ? j->kickerRight() : Vec3::right();
}
}  // namespace

void KeeperMover::reflect(pitch::TypeBuilder<KeeperMover>& t) {
  t.field("computerControl", &KeeperMover::computerControl);
  t.field("keeper", &KeeperMover::keeper);
  t.field("playerSpeed", &KeeperMover::playerSpeed);
  t.field("computerSpeed", &KeeperMover::computerSpeed);
  t.field("sway", &KeeperMover::sway);
  t.field("halfWidth", &KeeperMover::halfWidth);
  t.handler("Reset", &KeeperMover::reset);
}

KeeperMover* KeeperMover::current() { return Current<KeeperMover>::ref.get(); }

void KeeperMover::awake() { Current<KeeperMover>::ref = this; }

void KeeperMover::onDestroy() {
  if (Current<KeeperMover>::ref == this) Current<KeeperMover>::ref.reset();
}

pitch::Transform* KeeperMover::body() const { return keeper ? keeper.get() : transform(); }

float KeeperMover::offsetOf(Vec3 p) const { return Vec3::dot(p - home_, lineRight()); }

void KeeperMover::start() {
  if (pitch::Transform* k = body()) {
    home_ = k->position();
    homed_ = true;
  }
}

void KeeperMover::reset() {
  pitch::Transform* k = body();
  if (k && homed_) {
    // Keeps the present height and restores only the place on the ground.
    const Vec3 p = k->position();
    k->setPosition({home_.x, p.y, home_.z});
  }
  wanted_ = 0;
  // A clock of zero makes the computer choose a new offset on its next free step.
  swayClock_ = 0;
  finger_ = -1;
}

void KeeperMover::update() {
  if (computerControl || pitch::Time::timeScale() <= 0) return;
  pitch::Transform* k = body();
  const pitch::Camera* cam = pitch::Camera::main();
  if (!k || !cam) return;
  const pitch::UiSystem* ui = world().system<pitch::UiSystem>();
  for (const pitch::Touch& t : pitch::Input::touches()) {
    // One finger steers at a time, and one that first touches down on the interface is not taken,
    // so pressing a button does not drag the keeper.
    if (finger_ < 0 && t.phase == pitch::TouchPhase::Began && !(ui && ui->isFingerOnUi(t.fingerId)))
      finger_ = t.fingerId;
    if (t.fingerId != finger_) continue;
    if (t.phase == pitch::TouchPhase::Ended || t.phase == pitch::TouchPhase::Canceled) {
      finger_ = -1;
      continue;
    }
    // The point of the keeper's vertical line-plane under the finger.
    const pitch::Ray ray = cam->screenPointToRay(t.position);
    const GoalJudge* j = GoalJudge::current();
    const Vec3 n = j ? j->lineNormal() : Vec3::back();
    const float denom = Vec3::dot(ray.direction, n);
    if (std::fabs(denom) < 1e-5f) continue;
    // Distance along the ray to the plane through home. From 11 units in front with direction
    // (0.2, 0, 0.98) it is 11 / 0.98 = 11.22, which puts the finger about 2.24 to the side. A
    // negative distance lies behind the camera and is ignored.
    const float along = Vec3::dot(home_ - ray.origin, n) / denom;
    if (along > 0) wanted_ = pitch::math::clamp(offsetOf(ray.getPoint(along)), -halfWidth, halfWidth);
  }
  // The arrows (or a controller's stick, as far as it is pushed) move the keeper the way they
  // point on the screen.
  const float screenRight = Vec3::dot(cam->transform()->right(), lineRight()) < 0 ? -1.0f : 1.0f;
  const float step = playerSpeed * pitch::Time::deltaTime() * screenRight;
  // Runs after the touches and so overrides them. The offset is set one step ahead of where the
  // keeper stands, so it stops almost at once when the key is let go.
  if (const float push = kit::CustomInput::GetAxisRaw("Penalty", "Keeper"); push != 0)
    wanted_ = pitch::math::clamp(offsetOf(k->position()) + step * push, -halfWidth, halfWidth);
}

void KeeperMover::fixedUpdate() {
  pitch::Transform* k = body();
  if (!k || !homed_) return;
  const auto* pk = k->gameObject()->getComponent<PenaltyKeeper>();
  if (pk && (pk->diving() || pk->reacted())) return;
  const float dt = pitch::Time::deltaTime();
  float speed = playerSpeed;
  if (computerControl) {
    const ShotController* shots = ShotController::current();
    if (shots && shots->phase() == ShotController::Phase::Struck) return;
    swayClock_ -= dt;
    if (swayClock_ <= 0) {
      wanted_ = pitch::random::range(-sway, sway);
      swayClock_ = pitch::random::range(1.0f, 2.0f);
    }
    speed = computerSpeed;
  }
  const float now = offsetOf(k->position());
  // Limits the move to one step's worth without overshooting: at 1.2 units per second and a 0.02 s
  // step that is 0.024, so a shift of 0.45 takes 19 steps.
  const float next = now + pitch::math::clamp(wanted_ - now, -speed * dt, speed * dt);
  if (next != now) k->setPosition(k->position() + lineRight() * (next - now));
}

}  // namespace minigames::penalty
