/*
 * Plays the goalkeeper: it reads a struck shot, dives to meet it and takes the ball on hitboxes
 * fixed to its bones. fixedUpdate() notices a new shot by the controller's count, waits out the
 * level's reaction time, lets read() place a marker where the ball is expected, and calls react()
 * when the time left fits the dive clip. react() sets up a glide and tilt that the following steps
 * carry out. Collisions take a separate path from KeeperHitbox to onBallTouch(). The same class
 * also serves as a helper trigger object, which skips all of this and only starts a dive clip on
 * another keeper.
 */
#include "minigames/penalty/PenaltyKeeper.h"

#include <algorithm>
#include <cmath>

#include "art/FigureBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "minigames/penalty/GoalJudge.h"
#include "minigames/penalty/ShotController.h"

namespace minigames::penalty {

using pitch::Quat;
using pitch::Vec3;

namespace {

// One row per level, in the field order of KeeperLevel. The index is clamped to 0..3 in
// keeperLevel() and setLevel(), so adding a row means changing both.
const KeeperLevel kLevels[4] = {
    {0.30f, 0.80f, 0.50f, 0.15f, 0.55f, 9},
    {0.24f, 0.55f, 0.80f, 0.25f, 0.48f, 11},
    {0.18f, 0.35f, 1.10f, 0.35f, 0.42f, 13},
    {0.12f, 0.18f, 1.40f, 0.45f, 0.36f, 15},
};

Vec3 lineRight() {
  const GoalJudge* j = GoalJudge::current();
  return j ? j->kickerRight() : Vec3::right();
}

}  // namespace

// The share of its level's error a keeper may misread a ball struck straight at it by.
constexpr float kLeastMisread = 0.15f;

// Clamps here as well as in setLevel(), because the reflected field can be set directly; a level
// of 7 uses row 3.
const KeeperLevel& keeperLevel(int level) { return kLevels[pitch::math::clamp(level, 0, 3)]; }

void PenaltyKeeper::reflect(pitch::TypeBuilder<PenaltyKeeper>& t) {
  t.field("backCam", &PenaltyKeeper::backCam);
  t.field("playerkeeper", &PenaltyKeeper::playerkeeper);
  t.field("diveState", &PenaltyKeeper::diveState);
  t.field("centerState", &PenaltyKeeper::centerState);
  t.field("centerZone", &PenaltyKeeper::centerZone);
  t.field("handReach", &PenaltyKeeper::handReach);
  t.field("diveLength", &PenaltyKeeper::diveLength);
  t.field("alertStart", &PenaltyKeeper::alertStart);
  t.field("hitboxLayer", &PenaltyKeeper::hitboxLayer);
  t.field("level", &PenaltyKeeper::level);
  t.handler("Reset", &PenaltyKeeper::reset);
  t.handler("SetLevel", &PenaltyKeeper::setLevel);
}

void KeeperHitbox::reflect(pitch::TypeBuilder<KeeperHitbox>& t) {
  t.field("keeper", &KeeperHitbox::keeper);
  t.field("glove", &KeeperHitbox::glove);
}

void KeeperRootMotion::reflect(pitch::TypeBuilder<KeeperRootMotion>& t) {
  t.field("shouldMove", &KeeperRootMotion::shouldMove);
}

void KeeperHitbox::onCollisionEnter(const pitch::Collision& c) {
  if (PenaltyKeeper* k = keeper.get()) k->onBallTouch(*this, c);
}

// The object's name is part of the test, so renaming the helper in the scene turns it into a full
// keeper with its own hitboxes.
bool PenaltyKeeper::helper() const { return playerkeeper && gameObject()->name == "alertCube"; }

// Without a KeeperRootMotion component the keeper may move; with shouldMove off only the animation
// clip plays.
bool PenaltyKeeper::mayMove() const {
  const auto* m = getComponent<KeeperRootMotion>();
  return !m || m->shouldMove;
}

pitch::Animator* PenaltyKeeper::animator() const { return getComponent<pitch::Animator>(); }

pitch::Transform* PenaltyKeeper::ballTarget() const { return target_.get(); }

void PenaltyKeeper::setLevel(int l) { level = pitch::math::clamp(l, 0, 3); }

void PenaltyKeeper::start() {
  if (helper()) return;
  home_ = transform()->position();
  homeRotation_ = transform()->rotation();
  homed_ = true;
  // The marker is an object of its own, not created under the keeper, so the dive does not carry
  // it along. onDestroy() has to remove it for the same reason.
  pitch::GameObject* marker = world().createObject(gameObject()->name + " ball target");
  marker->transform()->setPosition(home_);
  target_ = marker->transform();
  buildHitboxes();
  const ShotController* shots = ShotController::current();
  seenShot_ = shots ? shots->shotCount() : 0;
}

void PenaltyKeeper::onDestroy() {
  if (pitch::Transform* t = target_.get()) world().destroy(t->gameObject());
}

void PenaltyKeeper::buildHitboxes() {
  auto* figure = getComponent<art::FigureBuilder>();
  // The figure is built before its bones are looked up below.
  if (figure) figure->build();
  // Part sizes are given for a figure 1.8 tall: at a height of 1.98 the scale is 1.1 and the
  // capsule's radius 0.21 becomes 0.231. The floor keeps the colliders from shrinking to nothing.
  const float s = figure ? std::max(0.05f, figure->height) / 1.8f : 1.0f;
  struct Part {
    const char* bone;
    const char* name;
    bool capsule, glove;
    Vec3 center, size;  // a capsule's size is (radius, height, -)
  };
  const Part parts[] = {
      {"Bip001 Spine", "model_R_000_GK", true, false, {0, 0.33f, 0}, {0.21f, 0.86f, 0}},
      {"Bip001 Pelvis", "Keeper Legs", false, false, {0, -0.42f, 0}, {0.42f, 0.84f, 0.26f}},
      {"Bip001 L Hand", "Glove L", false, true, {0, -0.07f, 0}, {0.2f, 0.26f, 0.16f}},
      {"Bip001 R Hand", "Glove R", false, true, {0, -0.07f, 0}, {0.2f, 0.26f, 0.16f}},
  };
  for (const Part& p : parts) {
    // A missing bone puts the part on the keeper itself, so the collider exists but does not
    // follow a limb.
    pitch::Transform* bone = figure ? figure->bone(p.bone) : transform()->findDeep(p.bone);
    pitch::GameObject* box = world().createObject(p.name, bone ? bone : transform());
    box->setLayer(hitboxLayer);
    auto* body = box->addComponent<pitch::Rigidbody>();
    // Kinematic, so the part follows its bone and the ball bounces off without pushing it.
    body->setKinematic(true);
    body->setUseGravity(false);
    if (p.capsule) {
      auto* c = box->addComponent<pitch::CapsuleCollider>();
      c->setRadius(p.size.x * s);
      c->setHeight(p.size.y * s);
      c->setCenter(p.center * s);
      c->setBounciness(0.3f);
    } else {
      auto* c = box->addComponent<pitch::BoxCollider>();
      c->setSize(p.size * s);
      c->setCenter(p.center * s);
      c->setBounciness(p.glove ? 0.15f : 0.3f);
    }
    auto* hit = box->addComponent<KeeperHitbox>();
    // The link back is what lets a collision on this part reach the keeper.
    hit->keeper = this;
    hit->glove = p.glove;
  }
}

void PenaltyKeeper::reset() {
  if (helper()) return;
  if (homed_) transform()->setPositionAndRotation(home_, homeRotation_);
  if (pitch::Transform* t = target_.get()) t->setPosition(homed_ ? home_ : transform()->position());
  // Drops a read or dive in progress, so no later step moves the keeper away from home again.
  reading_ = reacted_ = diving_ = false;
  if (pitch::Animator* a = animator()) {
    const pitch::AnimatorController* c = a->runtimeController();
    if (c && !c->layers.empty() && !c->layers[0].states.empty()) {
      const auto& layer = c->layers[0];
      // Returns to the first layer's default state; a negative default index falls back to state
      // 0.
      a->play(layer.states[static_cast<size_t>(std::max(0, layer.defaultState))].name);
    }
  }
  const ShotController* shots = ShotController::current();
  // Counts the last shot as seen, so the keeper does not read it again after the reset.
  seenShot_ = shots ? shots->shotCount() : 0;
}

void PenaltyKeeper::fixedUpdate() {
  if (helper()) return;
  const float dt = pitch::Time::deltaTime();
  if (const ShotController* shots = ShotController::current()) {
    if (seenShot_ < 0) seenShot_ = shots->shotCount();
    if (shots->shotCount() != seenShot_) {
      seenShot_ = shots->shotCount();
      reading_ = true;
      reacted_ = diving_ = false;
      clock_ = 0;
      reactAt_ = keeperLevel(level).reaction;
      // A huge arrival time means the shot has not been read. read() replaces it, so the
      // misreading is drawn once per shot and not on every step.
      arriveAt_ = 1e9f;
    }
  }
  if (reading_) {
    clock_ += dt;
    if (clock_ >= reactAt_) {
      if (arriveAt_ > 1e8f) read();
      const float timeLeft = arriveAt_ - clock_;
      float length = diveLength;
      if (pitch::Animator* a = animator())
        if (pitch::AnimationState* st = a->clipState(diveState)) length = st->length();
      // A ball due at 0.70 s with a 0.45 s clip is met from 0.25 s on, or from the reaction time
      // if that is later. Without a clip diveLength stands in.
      if (timeLeft <= length) react(timeLeft);
    }
  }
  if (diving_) {
    diveClock_ += dt;
    // The pose is worked out from the start of the dive, not added up, so u = 1 lands exactly on
    // the end pose. Halfway through, u = 0.5 gives e = 0.75.
    const float u = std::min(diveClock_ / std::max(keeperLevel(level).diveTime, 0.05f), 1.0f);
    const float e = 1 - (1 - u) * (1 - u);  // fast push-off, slowing into full stretch
    transform()->setPositionAndRotation(diveFrom_ + diveShift_ * e, Quat::slerp(rollFrom_, rollTo_, e));
    if (u >= 1) diving_ = false;
  }
}

void PenaltyKeeper::read() {
  const ShotController* shots = ShotController::current();
  const GoalJudge* judge = GoalJudge::current();
  if (!shots) return;
  const Shot& s = shots->lastShot();
  const Vec3 n = judge ? judge->lineNormal() : Vec3::back();
  // Uses the plane through the keeper, not the goal line, because that is where the hands must
  // meet the ball.
  const Crossing c = predictCrossing(shots->flightModel(), s.from, s.velocity, s.curve, transform()->position(), n);
  const KeeperLevel& lv = keeperLevel(level);
  Vec3 at = c.crosses ? c.point : s.target;
  // Off by up to the level's error, more often a little than a lot, and the less the nearer the
  // ball comes to the keeper: a ball struck at it is read almost exactly, one toward a post is
  // where a keeper guesses.
  const float halfWidth = judge ? judge->halfWidth : 3.66f;
  // With the default goal the full error applies from about 2.2 units aside. For an error of 0.4,
  // a ball 1.1 aside is misread by up to 0.2, and one straight at the keeper by up to 0.06.
  const float wide = std::fabs(Vec3::dot(at - transform()->position(), lineRight())) / (0.6f * halfWidth);
  const float misread = lv.error * pitch::math::clamp(wide, kLeastMisread, 1.0f);
  const float off = (pitch::random::range(-1.0f, 1.0f) + pitch::random::range(-1.0f, 1.0f)) * 0.5f * misread;
  const float offUp = (pitch::random::range(-1.0f, 1.0f)) * 0.3f * misread;
  at = at + lineRight() * off + Vec3{0, offUp, 0};
  // Keeps a low ball misread downward from putting the marker into the ground.
  at.y = std::max(at.y, 0.1f);
  if (pitch::Transform* t = target_.get()) t->setPosition(at);
  // A shot that never reaches the plane counts as due now, so the keeper reacts in this same step.
  arriveAt_ = c.crosses ? c.time : clock_;
}

void PenaltyKeeper::react(float timeLeft) {
  reading_ = false;
  // Set before the early returns below, so KeeperMover lets go of the body even when no glide
  // follows.
  reacted_ = true;
  const pitch::Transform* t = target_.get();
  if (!t) return;
  const GoalJudge* judge = GoalJudge::current();
  const float halfWidth = judge ? judge->halfWidth : 3.66f;
  const Vec3 right = lineRight();
  const Vec3 feet = transform()->position();
  const Vec3 rel = t->position() - feet;
  const float lateral = Vec3::dot(rel, right);
  const float up = rel.y;
  const KeeperLevel& lv = keeperLevel(level);
  const auto* figure = getComponent<art::FigureBuilder>();
  const float reach = handReach * (figure ? figure->height / 1.8f : 1.0f);
  // Measured from where the keeper stands: with a centerZone of 0.2 and the default goal, balls
  // within 0.73 to either side are central.
  const bool central = std::fabs(lateral) / halfWidth < centerZone;

  if (central)
    play(centerState, timeLeft);
  else if (backCam && backCam->activeInHierarchy())
    play(diveState, timeLeft);
  if (!mayMove()) return;

  float shift, lift, roll = 0;
  if (central) {
    shift = pitch::math::clamp(lateral, -0.6f, 0.6f);
    lift = pitch::math::clamp(up - reach * 0.85f, 0.0f, lv.jump);
  } else {
    const float side = lateral < 0 ? -1.0f : 1.0f;
    // The step covers what the arms cannot. With reach 1, stepReach 0.8 and enough jump, a ball
    // 2.0 aside and 1.2 up gives shift 0.8 and lift 0.2; the 1.2 across and 1.0 up that remain
    // give a roll of about 50 degrees.
    shift = side * pitch::math::clamp(std::fabs(lateral) - reach * 0.7f, 0.0f, lv.stepReach);
    lift = pitch::math::clamp(up - reach, 0.0f, lv.jump);
    const float across = std::fabs(lateral - shift), along = std::max(up - lift, 0.05f);
    // The cap, with the floor on `along`, keeps the body from tipping past flat for a very low
    // ball.
    roll = std::min(std::atan2(across, along) * pitch::kRad2Deg, 85.0f);
    roll *= side;
  }
  diveFrom_ = feet;
  diveShift_ = right * shift + Vec3{0, lift, 0};
  rollFrom_ = transform()->rotation();
  // Tip the body over about the line's normal toward the ball's side.
  const Vec3 axis = judge ? judge->lineNormal() : Vec3::back();
  Quat q = Quat::angleAxis(roll, axis);
  // Checks which way the turn really tips the up direction and reverses it if that is away from
  // the ball. A central save has a roll of 0 and passes unchanged.
  if (Vec3::dot(q * Vec3::up(), right) * roll < 0) q = Quat::angleAxis(-roll, axis);
  rollTo_ = q * rollFrom_;
  diveClock_ = 0;
  // Set last, once the start and end poses are ready; fixedUpdate() takes the first part of the
  // glide in this same step.
  diving_ = true;
}

void PenaltyKeeper::play(const std::string& state, float timeLeft) {
  pitch::Animator* a = animator();
  if (!a) return;
  pitch::AnimationState* st = a->clipState(state);
  // Started part-way in so that the stretch of the clip meets the ball.
  const float length = st ? st->length() : diveLength;
  // Skips at most half the clip: with a length of 0.6 s and 0.3 s left it starts at 0.5 * 0.5 =
  // 0.25, and a ball already due starts it at 0.5.
  const float start = pitch::math::clamp01(1 - std::max(timeLeft, 0.0f) / std::max(length, 0.05f)) * 0.5f;
  a->crossFade(state, 0.08f, 0, start);
}

void PenaltyKeeper::onBallTouch(const KeeperHitbox& box, const pitch::Collision& c) {
  pitch::Rigidbody* b = c.rigidbody;
  if (!b || !c.gameObject || !c.gameObject->compareTag("Ball")) return;
  const Vec3 v = b->velocity();
  // Only a glove can hold, and only below the level's catch speed. If that is 11, a ball at 10
  // drops to 0.5 in the gloves but to 6.5 off the body, and one at 20 leaves either at 13.
  if (box.glove && v.magnitude() < keeperLevel(level).catchSpeed) {
    // Held: the ball dies in the gloves.
    b->setVelocity(v * 0.05f);
    b->setAngularVelocity({});
  } else {
    b->setVelocity(v * 0.65f);  // the gloves take the sting out of a parry
  }
  if (auto* source = getComponent<pitch::AudioSource>()) source->playOneShot("catch");
}

void PenaltyKeeper::onTriggerEnter(pitch::Collider* other) {
  // helper() is true only when playerkeeper is set, so the next line can use it without another
  // check.
  if (!helper() || !other || !other->gameObject()->compareTag("Ball")) return;
  if (auto* a = playerkeeper->getComponent<pitch::Animator>()) a->play(diveState, 0, alertStart);
}

}  // namespace minigames::penalty
