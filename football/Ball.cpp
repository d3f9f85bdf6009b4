#include "football/Ball.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "football/CoreGame.h"
#include "football/Joystick_Script.h"
#include "football/MatchCommon.h"
#include "football/Pass.h"
#include "football/Player.h"
#include "football/RotateSelector.h"
#include "kit/CustomInput.h"
#include "kit/VFX.h"

namespace football {

using namespace pitch;

namespace {

using PS = Player::Player_State;

// Controlled players busy with an action of their own keep it; the ball does not take them back.
bool keepsOwnState(PS s) {
  return s == PS::PASSING || s == PS::SHOOTING || s == PS::PICK_BALL || s == PS::CHANGE_DIRECTION || s == PS::TACKLE ||
         s == PS::WAITING_FOR_PASS;
}

}  // namespace

Rigidbody* Ball::body() {
  // Looked up on first use and then kept. The result is null while the object has no rigidbody, so
  // callers test it.
  if (!body_) body_ = getComponent<Rigidbody>();
  return body_.get();
}

void Ball::awake() {
  // The dribble's short look-ahead crosses a handful of colliders at most; room for many more up
  // front keeps its buffer from growing in play.
  sceneryHits_.reserve(64);
  coreGame = world().findObjectOfType<CoreGame>();
  isPassing = false;
  if (GameObject* s = world().findWithTag("ShadowBall")) shadowBall = s->transform();
}

void Ball::start() {
  bShootButton = false;
  if (GameObject* j = world().findWithTag("joystick")) joystick = j->getComponent<Joystick_Script>();
  if (GameObject* m = world().findWithTag("PlayerSelected")) blobPlayerSelected = m->transform();
}

float Ball::distanceTo(const GameObject* player) const {
  return football::localPoint(transform(), player->transform()->position()).magnitude();
}

void Ball::KickDust() { kit::VFX::Play(kickDust.get(), transform()->position()); }

void Ball::update() {
  fHorizontal = 0;
  fVertical = 0;
  if (joystick) {
    fHorizontal = joystick->position.x;
    fVertical = joystick->position.y;
  }
  // A controller's stick steers as the on-screen stick does, through its dead zone, while the
  // on-screen stick is let go; the keyboard (the arrows by default; the player's bindings may
  // move them) while both are.
  if (fHorizontal == 0 && fVertical == 0) {
    const Vec2 stick{kit::CustomInput::GetAxisRaw("Football", "StickX"),
                     kit::CustomInput::GetAxisRaw("Football", "StickY")};
    const Vec2 steer = joystick ? joystick->shaped(stick) : stick;
    fHorizontal = steer.x;
    fVertical = steer.y;
  }
  if (fHorizontal == 0 && fVertical == 0) {
    fHorizontal = kit::CustomInput::GetAxis("Football", "Horizontal");
    fVertical = kit::CustomInput::GetAxis("Football", "Vertical");
  }
  bPassButton = kit::CustomInput::GetKey("Football", "Pass") || pressiPhonePassButton || Input::getButton("Fire1");
  const bool wasShooting = bShootButton;
  bShootButton = kit::CustomInput::GetKey("Football", "Shoot") || pressiPhoneShootButton || Input::getButton("Fire2");
  // Letting go of the shoot key shoots as letting go of the on-screen button does; a release from
  // before this press (made without the ball) does not shoot the moment the next press begins.
  if (kit::CustomInput::GetKeyUp("Football", "Shoot") || Input::getButtonUp("Fire2"))
    pressiPhoneShootButtonEnded = true;
  if (bShootButton && !wasShooting) pressiPhoneShootButtonEnded = false;
  if (bShootButton) {
    if (owner) playerPressing = owner;
    timeShootButtonPressed += Time::deltaTime();
  } else {
    timeShootButtonPressed = 0;
  }

  if (coreGame && coreGame->GetState() == CoreGame::InGameState::PLAYING) {
    selectControlledPlayer();
    // The match plays from the press that kicks off, but the ball is in play only once the
    // taker has kicked it: until then the computer's side keeps its places.
    if (!kickOffPlayed_) kickOffPlayed_ = !kickOffTakerHasIt();
    if (kickOffPlayed_ && (!owner || owner->compareTag("PlayerTeam1"))) selectChaser();
  }
}

// Asked only until the first time it is false, when the kick-off is the only pass there is.
bool Ball::kickOffTakerHasIt() const {
  const Player* p = owner ? owner->getComponent<Player>() : nullptr;
  return p && (p->state == PS::KICK_OFFER || p->state == PS::PASSING);
}

const std::vector<Ball::Entry>& Ball::entries(const std::vector<Ref<GameObject>>& list, std::vector<Entry>& cache) {
  bool same = cache.size() == list.size();
  // Compares ids position by position, so a swapped, replaced or reordered entry rebuilds the
  // cache as surely as a changed length does.
  for (size_t i = 0; same && i < list.size(); ++i) same = cache[i].object.id() == list[i].id();
  if (!same) {
    cache.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      cache[i].object = list[i];
      cache[i].player = list[i] ? list[i]->getComponent<Player>() : nullptr;
    }
  }
  return cache;
}

// Who the re-choice keeps, nearer players or not: the receiver of a pass still travelling to
// him (the pass gave him the control; the ball's path may pass nearer team-mates first), and a
// controlled player still winding up his own pass or shot (the ball is at his feet until the
// kick, though his mark leaves him out of the choice).
GameObject* Ball::keptControl() const {
  if (isPassing && passingDest) {
    GameObject* receiver = passingDest->gameObject();
    if (receiver && receiver->compareTag("PlayerTeam1")) return receiver;
  }
  if (GameObject* in = inputPlayer.get(); in && in == owner.get() && in->compareTag("PlayerTeam1")) {
    const Player* p = in->getComponent<Player>();
    if (p && (p->state == PS::PASSING || p->state == PS::SHOOTING)) return in;
  }
  return nullptr;
}

void Ball::selectControlledPlayer() {
  lastInputPlayer = inputPlayer;
  GameObject* candidate = nullptr;
  Player* candidatePlayer = nullptr;
  float best = 1000000.0f;
  for (const Entry& e : entries(coreGame->players, localCache_)) {
    GameObject* go = e.object.get();
    if (!go) continue;
    // A player marked by nothing but his own kick may be chosen once the kick is played out.
    if (Player* p = e.player.get();
        p && p->temporallyUnselectable && !(p->markedByOwnKickOnly() && !keepsOwnState(p->state)))
      continue;
    const float d = distanceTo(go);
    if (d < best) {
      best = d;
      candidate = go;
      candidatePlayer = e.player.get();
    }
  }

  timeToSelectAgain += Time::deltaTime();
  // The half-second rule spaces the changes between the user's own players; a computer pass
  // that handed the control to its receiver gives it back at once.
  const bool userHasNone = !inputPlayer || !inputPlayer->compareTag("PlayerTeam1");
  if (timeToSelectAgain > 0.5f || (userHasNone && candidate)) {
    if (GameObject* kept = keptControl()) {
      candidate = kept;
      candidatePlayer = nullptr;
    }
    inputPlayer = candidate;
    timeToSelectAgain = 0;
    lastCandidatePlayer = candidate;
    // Chosen, he plays the ball again: the mark that kept him off his own kick ends.
    if (candidatePlayer) candidatePlayer->liftOwnKickMark();
  }

  if (!inputPlayer || !lastCandidatePlayer || !inputPlayer->compareTag("PlayerTeam1")) return;
  Player* controlled = inputPlayer->getComponent<Player>();
  if (blobPlayerSelected) {
    blobPlayerSelected->setPosition(lastCandidatePlayer->transform()->position() + Vec3(0, 0.1f, 0));
    if (auto* selector = blobPlayerSelected->gameObject()->getComponent<RotateSelector>())
      selector->player = controlled;
  }
  if (controlled && !keepsOwnState(controlled->state)) controlled->SetState(PS::CONTROLLING);
}

void Ball::selectChaser() {
  Player* chosen = nullptr;
  float best = 100000.0f;
  for (const Entry& e : entries(coreGame->oponents, visitCache_)) {
    Player* p = e.object ? e.player.get() : nullptr;
    // Players skipped here keep their state and cannot be chosen.
    if (!p || p->temporallyUnselectable || p->state == PS::TACKLE || p->state == PS::WAITING_FOR_PASS) continue;
    // Each eligible player, the previous chaser included, is first returned to automatic movement;
    // the nearest is then raised to STOLE_BALL after the loop. A chaser who stays nearest
    // therefore gets both SetState calls every frame.
    p->SetState(PS::MOVE_AUTOMATIC);
    const float d = distanceTo(e.object.get());
    if (d < best) {
      best = d;
      chosen = p;
    }
  }
  if (chosen) chosen->SetState(PS::STOLE_BALL);
}

void Ball::fixedUpdate() {
  if (owner.get() == heldBy_.get()) {
    heldFor_ += Time::deltaTime();
  } else {
    heldBy_ = owner;
    heldFor_ = 0;
  }
  Rigidbody* rb = body();
  if (owner) {
    Player* p = owner->getComponent<Player>();
    if (p && p->state != PS::TACKLE) {
      Transform* o = owner->transform();
      if (p->currentAcceleration > 0.1f)
        transform()->rotate(o->right() * (p->currentAcceleration * 20.0f), Space::World);
      else if (rb)
        rb->setAngularVelocity(Vec3::zero());
      const Vec3 from = transform()->position();
      transform()->setPosition(keepOffScenery(from, Vec3::lerp(from, o->position() + o->forward(), 0.2f)));
      if (auto* capsule = owner->getComponent<CapsuleCollider>()) capsule->setHeight(p->originalCapsuleHeight * 0.5f);
    }
  }

  if (Pass::firstpass) {
    if (isPassing) {
      Time::setTimeScale(0.6f);
      if (rb && passingDest) rb->addForce((passingDest->position() - transform()->position()) * 2.5f);
    } else {
      Time::setTimeScale(1);
    }
  }
}

// The dribble places the ball by hand, which no collision stops: a carrier running along the
// boards would put the ball through them, out of the stadium, where no line sees it again. The
// move stops short of any scenery in its way.
Vec3 Ball::keepOffScenery(Vec3 from, Vec3 to) {
  const Vec3 d = to - from;
  const float length = d.magnitude();
  if (length < 1e-6f) return to;
  const Vec3 dir = d / length;
  const auto* sphere = getComponent<SphereCollider>();
  const float radius = sphere ? sphere->radius() : 0;
  sceneryHits_.clear();
  Physics::raycastAll(from, dir, sceneryHits_, length + radius);
  float stop = length;
  for (const RaycastHit& hit : sceneryHits_) {
    const GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
    if (go && go->compareTag("Scenary")) stop = std::min(stop, std::max(0.0f, hit.distance - radius - 0.01f));
  }
  return from + dir * stop;
}

void Ball::lateUpdate() {
  if (!shadowBall) return;
  const Vec3 p = transform()->position();
  // Only x and z follow the ball, so the shadow stays level at height 0.1 however high the ball
  // flies or spins.
  shadowBall->setPositionAndRotation({p.x, 0.1f, p.z}, Quat::identity());
}

void Ball::onCollisionEnter(const Collision& c) {
  if (c.gameObject && c.gameObject->compareTag("Scenary") && owner && !c.contacts.empty()) {
    const auto* sphere = getComponent<SphereCollider>();
    const float radius = sphere ? sphere->radius() : 0;
    transform()->setPosition(transform()->position() + c.contacts[0].normal * (1.5f * radius));
  }
  const float speed = c.relativeVelocity.magnitude();
  if (speed > 1) {
    if (auto* source = getComponent<AudioSource>()) {
      source->volume = speed / 30.0f;
      source->play();
    }
  }
}

// The cached body, the player caches and the hit buffer are left out, as they are filled again at
// run time.
void Ball::reflect([[maybe_unused]] pitch::TypeBuilder<Ball>& t) {
  t.field("owner", &Ball::owner);
  t.field("inputPlayer", &Ball::inputPlayer);
  t.field("lastInputPlayer", &Ball::lastInputPlayer);
  t.field("shadowBall", &Ball::shadowBall);
  t.field("blobPlayerSelected", &Ball::blobPlayerSelected);
  t.field("timeToSelectAgain", &Ball::timeToSelectAgain);
  t.field("lastCandidatePlayer", &Ball::lastCandidatePlayer);
  t.field("fHorizontal", &Ball::fHorizontal);
  t.field("fVertical", &Ball::fVertical);
  t.field("bPassButton", &Ball::bPassButton);
  t.field("bShootButton", &Ball::bShootButton);
  t.field("pressiPhoneShootButton", &Ball::pressiPhoneShootButton);
  t.field("pressiPhonePassButton", &Ball::pressiPhonePassButton);
  t.field("pressiPhoneShootButtonEnded", &Ball::pressiPhoneShootButtonEnded);
  t.field("joystick", &Ball::joystick);
  t.field("coreGame", &Ball::coreGame);
  t.field("kickDust", &Ball::kickDust);
  t.field("timeShootButtonPressed", &Ball::timeShootButtonPressed);
  t.field("isPassing", &Ball::isPassing);
  t.field("passingDest", &Ball::passingDest);
  t.field("playerPressing", &Ball::playerPressing);
  t.field("clientID", &Ball::clientID);
}

}  // namespace football
