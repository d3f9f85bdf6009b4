/*
 * Runs a keeper as a state machine: on guard, coming out for the ball, catching, throwing, diving
 * and going home. update drains the running effort, then updateState acts on the current state;
 * lateUpdate settles the head, height and upright pose. Collisions come in through tryCatch, which
 * picks a catch state or marks a dive as having the ball, and the states carry the ball until
 * PASS_HAND throws it. The ball's owner and kinematic flag are shared with the rest of the match,
 * so the order of setting and releasing them matters. start must run first: it finds the bones,
 * capsule and home position.
 */
#include "football/GoalKeeperr.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "football/Ball.h"
#include "football/CoreGame.h"
#include "football/Goal.h"
#include "football/MatchCommon.h"
#include "football/Player.h"

namespace football {

using pitch::Quat;
using pitch::Transform;
using pitch::Vec3;
using KS = GoalKeeperr::GoalKeeper_State;

void GoalKeeperr::reflect([[maybe_unused]] pitch::TypeBuilder<GoalKeeperr>& t) {
  t.field("hitGround", &GoalKeeperr::hitGround);
  t.field("kick", &GoalKeeperr::kick);
  t.field("accelerationValue", &GoalKeeperr::accelerationValue);
  t.field("candidatePlayer", &GoalKeeperr::candidatePlayer);
  t.field("Name", &GoalKeeperr::Name);
  t.field("state", &GoalKeeperr::state);
  t.field("despeje", &GoalKeeperr::despeje);
  t.field("goal", &GoalKeeperr::goal);
  t.field("centro_campo", &GoalKeeperr::centro_campo);
  t.field("Ball", &GoalKeeperr::Ball);
  t.field("initial_Position", &GoalKeeperr::initial_Position);
  t.field("hand_bone", &GoalKeeperr::hand_bone);
  t.field("timeToSacar", &GoalKeeperr::timeToSacar);
  t.field("capsuleCollider", &GoalKeeperr::capsuleCollider);
  t.field("headTransform", &GoalKeeperr::headTransform);
  t.field("currentAcceleration", &GoalKeeperr::currentAcceleration);
  t.field("smoke", &GoalKeeperr::smoke);
  t.field("radiusCapsule", &GoalKeeperr::radiusCapsule);
  t.field("initialRotation", &GoalKeeperr::initialRotation);
  t.field("coreGame", &GoalKeeperr::coreGame);
  t.field("altura", &GoalKeeperr::altura);
  t.field("distanceToJump", &GoalKeeperr::distanceToJump);
  t.field("players", &GoalKeeperr::players);
  t.field("oponents", &GoalKeeperr::oponents);
  t.handler("_eventHitGround", &GoalKeeperr::_eventHitGround);
}

namespace {

// start adds the landing event to each of these clips, and GO_ORIGIN_GOALKEEPER tests them to see
// whether a dive is still running. The names must match those in diveClipOf.
constexpr const char* kDiveClips[] = {"gk_clear_left_up", "gk_clear_right_up", "gk_clear_left_down",
                                      "gk_clear_right_down"};
constexpr float kDiveEventTime = 0.6f;  // clip seconds at which a diving keeper lands
constexpr float kGuardRadius = 5;       // a loose or attacking ball nearer than this draws the keeper out
constexpr float kHomeArrival = 0.5f;
constexpr float kGoHomeSpeed = 5;
constexpr float kSlideUntil = 0.45f;  // normalised dive time up to which the keeper slides sideways
constexpr float kThrowAt = 0.65f;     // normalised time of "gk_throw_up" at which the ball leaves the hand
constexpr float kThrowForce = 350;
constexpr float kLowCatch = 0.35f, kMiddleCatchLow = 0.34f, kHighCatch = 1.3f;
constexpr float kKickSoundSpeed = 2;
constexpr float kPushOutMargin = 0.05f;

float ballRadius(football::Ball& ball) {
  const auto* sphere = ball.getComponent<pitch::SphereCollider>();
  return sphere ? sphere->radius() : 0;
}

bool isOutfieldTag(const pitch::GameObject* go) {
  return go && (go->compareTag("PlayerTeam1") || go->compareTag("OponentTeam"));
}

// The vector the hand throw pushes along: the throw is a force of kThrowForce times it for one
// fixed step, and it is chosen so that the ball, under gravity and its drag, comes down at
// `to` after a flight that grows with the distance. A push straight at the receiver would roll
// the ball out a few units and leave it at the keeper's feet.
Vec3 throwAim(const pitch::Rigidbody& body, Vec3 from, Vec3 to) {
  const float dt = pitch::Time::fixedDeltaTime();
  const Vec3 flat{to.x - from.x, 0, to.z - from.z};
  // The flight lasts 0.45 s plus a second per 30 units, held between 0.5 and 1.1 s. A receiver 15
  // units away gives 0.95 s; beyond 19.5 units the time stays at 1.1 s and the ball is thrown
  // faster instead.
  const float flight = pitch::math::clamp(0.45f + flat.magnitude() / 30.0f, 0.5f, 1.1f);
  const int steps = std::max(1, static_cast<int>(std::lround(flight / dt)));
  // Each step: velocity += gravity x dt, then divided by (1 + drag x dt); position += velocity x dt.
  const float q = 1.0f / (1.0f + std::max(0.0f, body.drag()) * dt);
  // After n steps the velocity is v0 x q^n plus gravity x dt x (q + ... + q^n). s1 sums the powers
  // and s2 sums those partial sums, so the whole displacement is v0 x dt x s1 + gravity x dt x dt
  // x s2. Without drag q is 1, and three steps give s1 = 3 and s2 = 1 + 2 + 3 = 6.
  float s1 = 0, s2 = 0, qi = 1, partial = 0;
  for (int i = 0; i < steps; ++i) {
    qi *= q;
    partial += qi;
    s1 += qi;
    s2 += partial;
  }
  const Vec3 g = body.useGravity() ? pitch::Physics::gravity() : Vec3::zero();
  // The displacement solved for the starting velocity. s1 is above zero because there is at least
  // one step.
  const Vec3 v0 = (to - from - g * (dt * dt * s2)) / (dt * s1);
  // The caller multiplies by kThrowForce, and a force acting for one step changes the velocity by
  // force x dt / mass. Scaling by mass / (kThrowForce x dt) here cancels both, so the ball leaves
  // with v0.
  return v0 * (std::max(body.mass(), 1e-4f) / (kThrowForce * dt));
}

const char* diveClipOf(KS s) {
  switch (s) {
    case KS::JUMP_LEFT:
      return "gk_clear_left_up";
    case KS::JUMP_RIGHT:
      return "gk_clear_right_up";
    case KS::JUMP_LEFT_RASO:
      return "gk_clear_left_down";
    case KS::JUMP_RIGHT_RASO:
      return "gk_clear_right_down";
    default:
      return nullptr;
  }
}

}  // namespace

pitch::Transform* GoalKeeperr::SearchHierarchyForBone(pitch::Transform* current, std::string_view name) {
  return Player::SearchHierarchyForBone(current, name);
}

// The range test holds only while the four dive states stand next to each other in the enum, from
// JUMP_LEFT to JUMP_RIGHT_RASO.
bool GoalKeeperr::isDiving() const { return state >= KS::JUMP_LEFT && state <= KS::JUMP_RIGHT_RASO; }

bool GoalKeeperr::isLocalKeeper() const { return compareTag("GoalKeeper"); }

// Without a controller the speed is 0, so a keeper in STOLE_BALL still turns toward the ball but
// does not advance.
float GoalKeeperr::advanceSpeed() const {
  return coreGame ? CoreGame::difficultyRow(coreGame->difficulty).keeperAdvanceSpeed : 0;
}

float GoalKeeperr::diveReach() const {
  return coreGame ? CoreGame::difficultyRow(coreGame->difficulty).keeperDiveReach : 0;
}

pitch::Animation* GoalKeeperr::anim() {
  if (!anim_) anim_ = getComponent<pitch::Animation>();
  return anim_.get();
}

pitch::Rigidbody* GoalKeeperr::ballBody() { return Ball ? Ball->body() : nullptr; }

CoreGame* GoalKeeperr::controller() {
  if (!coreGame) coreGame = world().findObjectOfType<CoreGame>();
  return coreGame.get();
}

void GoalKeeperr::play(std::string_view clip) {
  if (pitch::Animation* a = anim()) a->play(clip);
}

// A missing Animation counts as a clip that has ended, so a state waiting for its clip moves on
// instead of sticking.
bool GoalKeeperr::isPlaying(std::string_view clip) {
  pitch::Animation* a = anim();
  return a && a->isPlaying(clip);
}

float GoalKeeperr::normalizedTime(std::string_view clip) {
  pitch::Animation* a = anim();
  pitch::AnimationState* s = a ? a->state(clip) : nullptr;
  return s ? s->normalizedTime() : 0;
}

void GoalKeeperr::playSound(const std::string& clip) {
  if (clip.empty()) return;
  if (!audio_) audio_ = getComponent<pitch::AudioSource>();
  if (pitch::AudioSource* s = audio_.get()) s->playOneShot(clip);
}

// Called on every frame of a run, so the isPlaying check keeps the effect from being started over
// each time.
void GoalKeeperr::startSmoke() {
  if (pitch::ParticleSystem* p = smoke.get(); p && !p->isPlaying()) p->play();
}

void GoalKeeperr::stopSmoke() {
  if (pitch::ParticleSystem* p = smoke.get(); p && p->isPlaying()) p->stop();
}

// Undoes capsuleLying with the centre measured in start. The upright states call it every frame,
// so a dive cut short by a change of state does not leave the capsule on its side.
void GoalKeeperr::capsuleUpright() {
  pitch::CapsuleCollider* c = capsuleCollider.get();
  if (!c) return;
  c->setDirection(1);
  c->setCenter(capsuleCenter_);
}

// Direction 0 lays the capsule along the keeper's sideways axis. A low dive also drops its centre
// to the object's origin, while a high one keeps the standing centre.
void GoalKeeperr::capsuleLying(bool low) {
  pitch::CapsuleCollider* c = capsuleCollider.get();
  if (!c) return;
  c->setDirection(0);
  c->setCenter(low ? Vec3::zero() : capsuleCenter_);
}

void GoalKeeperr::faceFlat(Vec3 point) { football::faceHorizontally(transform(), point); }

void GoalKeeperr::moveForward(float distance) {
  Transform* t = transform();
  t->setPosition(t->position() + t->forward() * distance);
}

// Pins the ball to a pose for one frame, so a state that holds it must call this on each update.
// Kinematic keeps physics from pulling the ball away, and it stays so until PASS_HAND or
// GO_ORIGIN_GOALKEEPER frees it. With setOwner false the owner is left as an earlier step set it.
void GoalKeeperr::holdBall(Vec3 position, Quat rotation, bool setOwner) {
  football::Ball* ball = Ball.get();
  if (!ball) return;
  if (setOwner) ball->owner = gameObject();
  football::setKinematic(ballBody(), true);
  ball->transform()->setPositionAndRotation(position, rotation);
}

void GoalKeeperr::TurnControlPlayer(Vec3 target) {
  Transform* t = transform();
  // A quarter of the angle to the target drives both the turn and its cost. At 80 degrees a is 20:
  // the effort is multiplied by 1 - 20/180, about 0.89, and the turn runs at 500 degrees a second,
  // slowing as the keeper lines up. The sign of the target's local x picks the side.
  const float a = Vec3::angle(target - t->position(), t->forward()) * 0.25f;
  currentAcceleration *= 1 - pitch::math::clamp(a / 180.0f, 0.0f, 0.5f);
  const float turn = a * pitch::Time::deltaTime() * 25.0f;
  t->rotate(Vec3::up(), t->inverseTransformPoint(target).x > 0 ? turn : -turn);
}

void GoalKeeperr::SelectWalkOrPlay(float result) { play(result > 0.5f ? "running" : "walk"); }

// Takes candidatePlayer, or else the first player still present on the keeper's own side. It does
// more than choose: the receiver becomes the ball's owner and starts waiting for the pass, so it
// must run once per throw, and PASS_HAND takes the ownership back straight after. The result is a
// world position.
Vec3 GoalKeeperr::SetPlayerToPassWithHand() {
  pitch::GameObject* receiver = candidatePlayer.get();
  if (!receiver) {
    const auto& side = isLocalKeeper() ? players : oponents;
    for (const auto& go : side)
      if (go) {
        receiver = go.get();
        break;
      }
  }
  if (!receiver) {
    // Nobody to throw to: the ball goes toward the centre of the pitch.
    if (centro_campo) return centro_campo->position();
    return transform()->position() + transform()->forward() * 10.0f;
  }
  if (Ball) Ball->owner = receiver;
  if (auto* p = receiver->getComponent<Player>()) p->SetState(Player::Player_State::WAITING_FOR_PASS);
  return receiver->transform()->position();
}

// Reached by name from the event that start puts on the dive clips, so that string, the handler
// name in reflect and this method must change together.
void GoalKeeperr::_eventHitGround() { playSound(hitGround); }

void GoalKeeperr::awake() {
  smoke = gameObject()->getComponentInChildren<pitch::ParticleSystem>(true);
  if (smoke) smoke->stop();
  anim_ = getComponent<pitch::Animation>();
  audio_ = getComponent<pitch::AudioSource>();
}

void GoalKeeperr::start() {
  Transform* t = transform();
  altura = t->position().y;
  hand_bone = SearchHierarchyForBone(t, "Bip001 R Hand");
  headTransform = SearchHierarchyForBone(t, "Bip001 Head");
  capsuleCollider = getComponent<pitch::CapsuleCollider>();
  // Measured while the capsule still stands, before a dive can change it; capsuleUpright and the
  // push-out in onCollisionEnter depend on these values.
  if (pitch::CapsuleCollider* c = capsuleCollider.get()) {
    radiusCapsule = c->radius();
    capsuleCenter_ = c->center();
  }
  initial_Position = t->position();
  state = KS::RESTING;
  if (!Ball) Ball = world().findObjectOfType<football::Ball>();
  controller();

  if (pitch::Animation* a = anim()) {
    if (pitch::AnimationState* s = a->state("running")) s->speed = 1;
    if (pitch::AnimationState* s = a->state("gk_clear_left_up")) s->speed = 1;
    if (pitch::AnimationState* s = a->state("gk_clear_right_up")) s->speed = 1;
    for (const char* clip : kDiveClips)
      if (pitch::AnimationState* s = a->state(clip)) s->addEvent(kDiveEventTime, "_eventHitGround");
  }
  // The keeper's and head's rotations at rest. lateUpdate multiplies this onto the look direction,
  // so the bone's own orientation is carried along.
  initialRotation = headTransform ? t->rotation() * headTransform->rotation() : t->rotation();

  // The sides are collected once, here. A player who appears later is not in the lists, and one
  // who goes leaves an empty entry, which SetPlayerToPassWithHand skips.
  std::vector<pitch::GameObject*> found;
  world().findAllWithTag("PlayerTeam1", found);
  players.assign(found.begin(), found.end());
  found.clear();
  world().findAllWithTag("OponentTeam", found);
  oponents.assign(found.begin(), found.end());
}

void GoalKeeperr::update() {
  const float dt = pitch::Time::deltaTime();
  // Effort drains by 1 a second before the state adds its accelerationValue a second, so a running
  // keeper gains only the difference. Held between 0 and 1 here, it plays the running clip at 0.7
  // to 1.7 times its speed.
  currentAcceleration = pitch::math::clamp01(currentAcceleration - dt);
  if (pitch::Animation* a = anim())
    if (pitch::AnimationState* s = a->state("running")) s->speed = currentAcceleration + 0.7f;
  updateState();
}

void GoalKeeperr::updateState() {
  const float dt = pitch::Time::deltaTime();
  Transform* t = transform();
  football::Ball* ball = Ball.get();

  switch (state) {
    case KS::RESTING: {
      stopSmoke();
      capsuleUpright();
      if (!isPlaying("gk_guard_rest")) play("gk_guard_rest");
      if (!ball) break;
      const Vec3 ballPos = ball->transform()->position();
      faceFlat(ballPos);
      if (Vec3::distance(t->position(), ballPos) < kGuardRadius) {
        const pitch::GameObject* owner = ball->owner.get();
        const char* attackers = isLocalKeeper() ? "OponentTeam" : "PlayerTeam1";
        // A loose ball or one at an opposing outfield player's feet draws the keeper out; a
        // teammate's ball leaves him on guard, however near.
        if (!owner || owner->compareTag(attackers)) {
          play("rest");
          state = KS::STOLE_BALL;
        }
      }
      break;
    }

    case KS::GO_ORIGIN_GOALKEEPER: {
      // A keeper walking home lets go of a ball it still holds. It leaves alone a ball another
      // keeper holds, and one a restart or the kick-off wait keeps in place.
      if (ball) {
        const CoreGame* game = controller();
        const pitch::GameObject* owner = ball->owner.get();
        if (owner == gameObject()) {
          ball->owner.reset();
          football::setKinematic(ballBody(), false);
        } else if (!owner && game && game->GetState() == CoreGame::InGameState::PLAYING) {
          football::setKinematic(ballBody(), false);
        }
      }
      capsuleUpright();
      SelectWalkOrPlay(currentAcceleration);
      const Vec3 home = t->inverseTransformPoint(initial_Position);
      // A keeper sent home in mid-dive finishes the dive before it turns.
      bool flying = false;
      for (const char* clip : kDiveClips) flying = flying || isPlaying(clip);
      if (!flying) TurnControlPlayer(initial_Position);
      moveForward(kGoHomeSpeed * currentAcceleration * dt);
      startSmoke();
      currentAcceleration += accelerationValue * dt;
      if (home.magnitude() < kHomeArrival) state = KS::RESTING;
      break;
    }

    case KS::STOLE_BALL: {
      capsuleUpright();
      SelectWalkOrPlay(currentAcceleration);
      if (ball) {
        Vec3 aim = ball->transform()->position();
        if (const pitch::GameObject* owner = ball->owner.get()) {
          float lead = 0;
          if (const auto* p = owner->getComponent<Player>())
            lead = p->currentAcceleration;
          else if (const auto* k = owner->getComponent<GoalKeeperr>())
            lead = k->currentAcceleration;
          // Aims ahead of a carried ball along the carrier's forward axis: at an effort of 0.8 the
          // keeper runs for a point 0.8 units beyond the ball. A loose ball is aimed at directly.
          // This case does not end itself; a catch in tryCatch does.
          aim += owner->transform()->forward() * lead;
        }
        TurnControlPlayer(aim);
      }
      moveForward(advanceSpeed() * currentAcceleration * dt);
      startSmoke();
      currentAcceleration += accelerationValue * dt;
      break;
    }

    case KS::GET_BALL:
    case KS::GET_BALL_UP: {
      // tryCatch has already made the keeper the owner, so holdBall leaves that alone. Once the
      // save clip ends the throw starts at once, since PASS_HAND does not read timeToSacar.
      const bool up = state == KS::GET_BALL_UP;
      if (Transform* hand = hand_bone.get())
        holdBall(hand->position() + t->forward() * (up ? 0.1f : 0.3f), hand->rotation(), false);
      if (!isPlaying(up ? "gk_save_up" : "gk_save")) {
        timeToSacar = pitch::random::range(1.0f, 2.0f);
        play("gk_throw_up");
        state = KS::PASS_HAND;
      }
      break;
    }

    case KS::GET_BALL_DOWN:
      if (Transform* hand = hand_bone.get()) holdBall(hand->position() + t->forward() * 0.3f, hand->rotation(), true);
      // A low save leads to UP_WITH_BALL rather than straight to the throw, because the keeper has
      // to get up first.
      if (!isPlaying("gk_save_down")) {
        play("gk_raise_ball");
        state = KS::UP_WITH_BALL;
      }
      break;

    case KS::UP_WITH_BALL: {
      stopSmoke();
      Transform* hand = hand_bone.get();
      if (isPlaying("gk_raise_ball")) {
        if (hand) holdBall(hand->position(), hand->rotation(), true);
        if (centro_campo) faceFlat(centro_campo->position());
        break;
      }
      if (hand) holdBall(hand->position() + t->forward() * 0.3f, hand->rotation(), false);
      // The wait counts only after the raising clip has ended. The value drawn below is not for
      // this throw: it stays in the field for a later low save, unless another save draws a new
      // one.
      timeToSacar -= dt;
      if (timeToSacar < 0) {
        timeToSacar = pitch::random::range(2.0f, 3.0f);
        play("gk_throw_up");
        state = KS::PASS_HAND;
      }
      break;
    }

    case KS::PASS_HAND: {
      if (centro_campo) faceFlat(centro_campo->position());
      if (ball) ball->owner = gameObject();
      stopSmoke();
      pitch::Rigidbody* body = ballBody();
      const float nt = normalizedTime("gk_throw_up");
      // A kinematic ball is one still in the hand. The throw makes it dynamic, so this block
      // cannot throw it a second time while the rest of the clip plays.
      if (ball && body && body->isKinematic()) {
        // Thrown at the clip's end at the latest, should a slow frame jump over the moment.
        if (nt < kThrowAt && isPlaying("gk_throw_up")) {
          if (Transform* hand = hand_bone.get())
            ball->transform()->setPositionAndRotation(hand->position(), hand->rotation());
        } else {
          const Vec3 receiver = SetPlayerToPassWithHand();
          const Vec3 from = ball->transform()->position();
          // Down at the receiver's feet, where he takes it.
          const Vec3 d = throwAim(*body, from, {receiver.x, receiver.y + ballRadius(*ball), receiver.z});
          // Must come before addForce: a kinematic body does not respond to forces, and the ball
          // would stay where the hand left it.
          football::setKinematic(body, false);
          body->addForce(d * kThrowForce, pitch::ForceMode::Force);
          // The receiver held the ball only while he was chosen: left his until the keeper's
          // next frame, the next fixed steps would dribble the ball in flight to his feet.
          ball->owner = gameObject();
        }
      }
      // The ball becomes ownerless only when the clip ends, which leaves it free for the receiver.
      // A throw forced by the clip's end has already happened above in this same update.
      if (!isPlaying("gk_throw_up")) {
        if (ball) ball->owner.reset();
        state = KS::GO_ORIGIN_GOALKEEPER;
      }
      break;
    }

    case KS::SAQUE_PUERTA:
      break;

    case KS::JUMP_LEFT:
    case KS::JUMP_RIGHT:
    case KS::JUMP_LEFT_RASO:
    case KS::JUMP_RIGHT_RASO: {
      const char* clip = diveClipOf(state);
      const bool low = state == KS::JUMP_LEFT_RASO || state == KS::JUMP_RIGHT_RASO;
      const bool left = state == KS::JUMP_LEFT || state == KS::JUMP_LEFT_RASO;
      capsuleLying(low);
      // distanceToJump acts as a sideways speed in units a second, applied only during the first
      // 45% of the clip; after that the keeper stays in place while the clip plays out.
      if (normalizedTime(clip) < kSlideUntil && isPlaying(clip)) {
        const Vec3 side = t->right() * (distanceToJump * dt);
        t->setPosition(t->position() + (left ? -side : side));
      } else if (pitch::Time::timeScale() != 0) {
        // Ends the slow motion of a pass; a paused game stays paused.
        pitch::Time::setTimeScale(1);
      }
      // tryCatch sets despeje when the ball touches a diving keeper. From then on the ball follows
      // the hand, and the end of the dive leads to a throw; without a touch it leads to a chase.
      if (despeje && ball) {
        if (Transform* hand = hand_bone.get())
          holdBall(hand->position() + hand->forward() * 0.2f, hand->rotation(), true);
      }
      if (!isPlaying(clip)) {
        if (despeje) {
          timeToSacar = pitch::random::range(1.0f, 2.0f);
          play("gk_throw_up");
          state = KS::PASS_HAND;
        } else {
          play("rest");
          state = KS::STOLE_BALL;
        }
        capsuleUpright();
        // Cleared with the dive, or the next one would hold the ball without having touched it.
        despeje = false;
      }
      break;
    }
  }
}

void GoalKeeperr::lateUpdate() {
  Transform* t = transform();
  if (football::Ball* ball = Ball.get()) {
    const Vec3 ballPos = ball->transform()->position();
    Transform* head = headTransform.get();
    // The head follows only a ball in front of the keeper, aiming one unit above it. The length
    // check keeps a zero vector out of lookRotation, and the last angle is then fixed at -90
    // whatever the look gave.
    if (head && t->inverseTransformPoint(ballPos).z > 0) {
      const Vec3 look = ballPos + Vec3::up() - head->position();
      if (look.sqrMagnitude() > 1e-8f) {
        head->setRotation(Quat::lookRotation(look) * initialRotation);
        const Vec3 e = head->eulerAngles();
        head->setEulerAngles({e.x, e.y, -90});
      }
    }
  }
  // Only the horizontal position and the yaw last beyond a frame. Height returns to the one start
  // recorded and tilt is dropped, so moving the keeper upward elsewhere has no lasting effect.
  Vec3 p = t->position();
  p.y = altura;
  t->setPosition(p);
  t->setRotation(Quat::euler(0, t->eulerAngles().y, 0));
}

// Returns true when it has played the kick sound, so that onCollisionEnter does not play it twice.
// A touch during play is recorded in lastTouched whatever the keeper's state, and Goal credits
// that object when no outfield player carried the ball in.
bool GoalKeeperr::tryCatch(const pitch::Collision& c) {
  CoreGame* game = controller();
  if (!game || game->GetState() != CoreGame::InGameState::PLAYING) return false;
  if (!c.gameObject || !c.gameObject->compareTag("Ball")) return false;
  bool kicked = false;
  football::Ball* ball = Ball.get();
  game->lastTouched = gameObject();
  if (state == KS::RESTING || state == KS::GO_ORIGIN_GOALKEEPER || state == KS::STOLE_BALL) {
    playSound(kick);
    kicked = true;
    // Measured in the keeper's own space, from his origin: 0.2 gives the low catch, 0.9 the middle
    // one and 1.5 the high one. The ball is not pinned yet; the chosen state's next update does
    // that.
    const float h = transform()->inverseTransformPoint(c.gameObject->transform()->position()).y;
    // The bands overlap on purpose: from 0.34 to 0.35 the middle catch, tested second, wins.
    if (h < kLowCatch) {
      if (ball) ball->owner = gameObject();
      play("gk_save_down");
      state = KS::GET_BALL_DOWN;
    }
    if (h > kMiddleCatchLow && h < kHighCatch) {
      if (ball) ball->owner = gameObject();
      play("gk_save");
      state = KS::GET_BALL;
    }
    if (h > kHighCatch) {
      if (ball) ball->owner = gameObject();
      play("gk_save_up");
      state = KS::GET_BALL_UP;
    }
  }
  // A diving keeper gets no catch clip or new state; the flag alone tells the running dive to take
  // the ball.
  if (!despeje && isDiving()) despeje = true;
  return kicked;
}

// Tests again on each step of a lasting contact, so a ball that arrived while the state allowed no
// catch is taken once it does.
void GoalKeeperr::onCollisionStay(const pitch::Collision& c) { tryCatch(c); }

void GoalKeeperr::onCollisionEnter(const pitch::Collision& c) {
  pitch::GameObject* other = c.gameObject;
  if (!other) return;
  // The contact sound is judged on the state before this touch; a catch in the same step plays
  // it already.
  const bool busy = state == KS::STOLE_BALL || state == KS::UP_WITH_BALL || state == KS::PASS_HAND;
  pitch::Rigidbody* body = ballBody();
  // A ball held in place, or one without a body, makes no contact sound.
  const bool wasKinematic = !body || body->isKinematic();
  // The first step of a touch counts for catching as much as the ones after it: a hard shot may
  // touch the keeper for a single step.
  const bool kicked = tryCatch(c);
  if (isOutfieldTag(other)) {
    if (currentAcceleration > 0 && !c.contacts.empty()) {
      const pitch::ContactPoint& cp = c.contacts.front();
      const Vec3 n{cp.normal.x, 0, cp.normal.z};
      const Vec3 p = transform()->position();
      const Vec3 centre = capsuleCollider ? capsuleCollider->center() : Vec3::zero();
      // The capsule's axis at the height of the contact, so q is the horizontal distance from the
      // axis to the touch. With a radius of 0.5 and q of 0.4 the keeper moves 0.5 - 0.4 + 0.05 =
      // 0.15 along the flattened normal, which ends the overlap with a small gap.
      const Vec3 axis{p.x + centre.x, cp.point.y, p.z + centre.z};
      const float q = (cp.point - axis).magnitude();
      transform()->setPosition(p + n * (radiusCapsule - q + kPushOutMargin));
    }
    // Meeting an outfield player costs the keeper all his effort, and he has to build up speed
    // again from nothing.
    currentAcceleration = 0;
  } else if (other->compareTag("Ball")) {
    if (!wasKinematic && !busy && !kicked && c.relativeVelocity.magnitude() > kKickSoundSpeed) playSound(kick);
  }
}

}  // namespace football
