// What an outfield player does to the ball: the pass, shot and tackle launched at their clip
// events, taking the ball on contact, freeing a pass receiver, and pushing out of obstacles.

#include "engine/animation/Animation.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "football/Ball.h"
#include "football/CoreGame.h"
#include "football/MatchCommon.h"
#include "football/MatchStats.h"
#include "football/Player.h"

namespace football {

using namespace pitch;

using PS = Player::Player_State;

namespace {

// How long a player has the ball before another's touch may take it from him.
constexpr float kSettleSeconds = 0.3f;

Vec3 randomSpin(float bound) {
  return {random::range(-bound, bound), random::range(-bound, bound), random::range(-bound, bound)};
}

}  // namespace

// The kicker touched the ball last, though carrying it he never touched it (it rolls a step
// ahead of him) and the last contact may be an opponent's who failed to win it.
void Player::kicked() {
  if (coreGame) coreGame->lastTouched = gameObject();
}

void Player::_eventPass() {
  if (!ownsBall()) return;
  kicked();
  if (coreGame && coreGame->stats) coreGame->stats->notePass(*this);
  playSound(pass_sound);
  Ball->owner = nullptr;

  // The team-mate ahead closest to the passer's heading; level or behind never.
  const auto& side = isLocal() ? players : oponents;
  Transform* t = transform();
  const Vec3 pos = t->position();
  GameObject* receiver = nullptr;
  float best = 1000;
  for (const Ref<GameObject>& go : side) {
    if (!go || go.get() == gameObject()) continue;
    const Vec3 other = go->transform()->position();
    if (football::localPoint(t, other).z <= 0) continue;
    const float angle = Vec3::angle(t->forward(), other - pos);
    if (angle < best) {
      best = angle;
      receiver = go.get();
    }
  }
  // Nobody ahead: the ball has been let go and simply stays at the passer's feet.
  if (!receiver) return;

  const Vec3 target = receiver->transform()->position();
  football::faceHorizontally(t, target);
  if (Player* r = receiver->getComponent<Player>()) r->state = PS::WAITING_FOR_PASS;
  // The user's control goes to his own receiver; a computer pass leaves it where it is rather
  // than take it off the user's players until the next choice.
  if (isLocal()) Ball->inputPlayer = receiver;

  const Vec3 ballPos = Ball->transform()->position();
  const float d = Vec3::distance(ballPos, target);
  const float s = math::clamp(2.5f * d, 10.0f, 20.0f);
  const Vec3 u = (target - ballPos).normalized();
  Ball->KickDust();
  if (Rigidbody* rb = Ball->body()) {
    rb->setVelocity({u.x * s / 0.8f, s / 5, u.z * s / 0.8f});
    rb->addTorque(randomSpin(9000) * 900);
  }
  Ball->isPassing = true;
  Ball->passingDest = receiver->transform();
}

void Player::_eventShoot() {
  if (!Ball || !ownsBall()) return;
  kicked();
  if (coreGame && coreGame->stats) coreGame->stats->noteShot(*this);
  playSound(pass_sound);
  Ball->owner = nullptr;

  const float power = isLocal() ? 25.0f : random::range(24.0f, 25.0f);
  const float lift = random::range(4.0f, power / 2);
  Transform* t = transform();
  t->rotate(Vec3::up(), random::range(-5.0f, 5.0f));
  Ball->KickDust();
  const Vec3 f = t->forward();
  if (Rigidbody* rb = Ball->body()) {
    rb->setVelocity({power * f.x, lift, power * f.z});
    rb->addTorque(randomSpin(1000));
  }
}

void Player::_eventTackle() {
  if (!ownsBall()) return;
  kicked();
  if (coreGame && coreGame->stats) coreGame->stats->noteTackle(*this);
  Ball->owner = nullptr;
  if (Rigidbody* rb = Ball->body()) rb->addForce(transform()->forward() * 25 + Vec3(0, 20, 0), ForceMode::Impulse);
}

namespace {

bool isBall(const Collision& c) { return c.gameObject && c.gameObject->compareTag("Ball"); }

}  // namespace

void Player::onCollisionStay(const Collision& c) { touchBall(c, false); }

// The ball settles at a player's feet before anyone takes it off them: two players touching it
// at once would otherwise take it in turns, step by step. A team-mate's ball changes feet only
// on a real touch besides, the first step of a contact, and never off the feet of a team-mate
// who carries it (under the user's control, or attacking).
bool Player::mayTakeBall(bool freshTouch) const {
  const GameObject* holder = Ball->owner.get();
  if (!holder || holder == gameObject()) return true;
  const Player* other = holder->getComponent<Player>();
  if (!other) return true;
  if (Ball->ownerHeldFor() < kSettleSeconds) return false;
  if (holder->tag != gameObject()->tag) return true;
  return freshTouch && other->state != PS::CONTROLLING && other->state != PS::OPONENT_ATTACK;
}

void Player::touchBall(const Collision& c, bool freshTouch) {
  if (!isBall(c) || !Ball || temporallyUnselectable) return;
  // A dead ball waiting for its restart is nobody's to take.
  if (coreGame && coreGame->ballOutOfPlay) return;
  Ball->isPassing = false;
  Ball->passingDest = nullptr;
  if (coreGame) coreGame->lastTouched = gameObject();

  Transform* t = transform();
  Transform* ball = Ball->transform();
  if (state == PS::TACKLE) ball->setPosition(ball->position() + t->forward());
  if (state == PS::WAITING_FOR_PASS) {
    // The receiver comes out of the wait first and takes the ball on a later contact step.
    state = prevState;
    prevState = PS::WAITING_FOR_PASS;
    return;
  }
  if (football::localPoint(t, ball->position()).y < 0.55f && mayTakeBall(freshTouch)) {
    ball->setRotation(Quat::identity());
    Ball->owner = gameObject();
    if (!isLocal()) {
      Animation* a = anim();
      if (!a || !a->isPlaying("tackle")) state = PS::OPONENT_ATTACK;
    }
  }
}

void Player::onCollisionEnter(const Collision& c) {
  if (isBall(c) && Ball && Ball->passingDest) {
    // Whoever touches a travelling pass, the receiver included, ends the wait for it.
    if (Player* r = Ball->passingDest->gameObject()->getComponent<Player>()) {
      r->prevState = r->state;
      r->state = PS::MOVE_AUTOMATIC;
    }
    Ball->isPassing = false;
    Ball->passingDest = nullptr;
  }

  GameObject* other = c.gameObject;
  const bool scenery = other && other->compareTag("Scenary");
  if (other && !c.contacts.empty() &&
      (scenery || other->compareTag("PlayerTeam1") || other->compareTag("OponentTeam"))) {
    const ContactPoint& cp = c.contacts[0];
    Vec3 n = cp.normal;
    n.y = 0;
    const Vec3 pos = transform()->position();
    const Vec3 centre = capsuleCollider ? capsuleCollider->center() : Vec3::zero();
    const Vec3 axis(pos.x + centre.x, cp.point.y, pos.z + centre.z);
    const float q = (cp.point - axis).magnitude();
    if (currentAcceleration > 0) transform()->setPosition(pos + n * (radiusCapsule - q + 0.1f));
    if (scenery) {
      currentAcceleration = 0;
      if (ownsBall()) Ball->owner = nullptr;
    }
  }

  // The first step of a contact is also a step of touching the ball.
  touchBall(c, true);
}

}  // namespace football
