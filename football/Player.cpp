#include "football/Player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/services/Tween.h"
#include "football/Ball.h"
#include "football/CoreGame.h"
#include "football/GoalKeeperr.h"
#include "football/MatchCommon.h"

namespace football {

using namespace pitch;

using PS = Player::Player_State;

namespace {

// Clip speeds and event times of the footballer's clips. "running" starts at 1.2 and then
// follows the player's acceleration every frame.
struct ClipSetup {
  // Looked up by name in start; a clip the Animation lacks is skipped.
  const char* clip;
  float speed;
  float eventTime;  // clip seconds; negative: no event
  // start tests this pointer, not eventTime, so an entry without an event needs null here.
  const char* handler;
};
// Event times count in clip seconds, so playback speed shortens the real delay: "pass" at speed 2
// reaches its 0.5 event after 0.25 seconds.
constexpr ClipSetup kClips[] = {
    {"retroceder_bucle", 1.5f, -1, nullptr}, {"start-run", 1, -1, nullptr},       {"arranque_balon", 1, -1, nullptr},
    {"running", 1.2f, -1, nullptr},          {"pass", 2, 0.5f, "_eventPass"},     {"rest", 1, -1, nullptr},
    {"change-direction", 1.3f, -1, nullptr}, {"tackle", 2, 0.5f, "_eventTackle"}, {"shoot", 1.5f, 0.4f, "_eventShoot"},
    {"shoot2", 3, 1.3f, "_eventShoot"},
};

// How far from the kick-off taker the ball on the centre spot may lie for him to play it.
constexpr float kKickOffReach = 1.5f;
// How far from the ball automatic players keep while a team-mate has it.
constexpr float kMateRoom = 2.5f;

}  // namespace

// Any other tag counts as not local, so a negated test does not prove the tag "OponentTeam".
bool Player::isLocal() const { return compareTag("PlayerTeam1"); }

bool Player::ownsBall() const { return Ball && Ball->owner == gameObject(); }

// Looked up on first use and then kept; while there is no component, each call looks again and
// returns null, which callers check for.
Animation* Player::anim() {
  if (!anim_) anim_ = getComponent<Animation>();
  return anim_.get();
}

AudioSource* Player::audio() {
  if (!audio_) audio_ = getComponent<AudioSource>();
  return audio_.get();
}

void Player::playSound(const std::string& clip) {
  if (clip.empty()) return;
  if (AudioSource* a = audio()) a->playOneShot(clip);
}

void Player::restoreCapsule() {
  if (capsuleCollider && capsuleCollider->height() != originalCapsuleHeight)
    capsuleCollider->setHeight(originalCapsuleHeight);
}

void Player::faceHorizontally(Vec3 point) { football::faceHorizontally(transform(), point); }

// Moves along the current facing, so callers turn first. A negative distance steps backwards, as
// ONE_STEP_BACK does.
void Player::moveForward(float distance) {
  if (distance == 0) return;
  Transform* t = transform();
  t->setPosition(t->position() + t->forward() * distance);
}

Vec3 Player::keeperHome() const {
  // The keeper component's own spot wins over the position start recorded. caseStoleBall checks
  // haveKeeperHome_ before it relies on either.
  if (goalKeeperOponent) return goalKeeperOponent->initial_Position;
  return keeperHome_;
}

void Player::Reposo() {
  if (Animation* a = anim()) a->crossFade(stamina < 0.6f ? "tired" : "rest");
}

void Player::SelectWalkOrPlay(float result) {
  Animation* a = anim();
  if (!a) return;
  // Acceleration picks between running and walking, stamina between the fresh and the tired run.
  // The limit here is 0.5, while Reposo already shows "tired" below 0.6.
  if (result > 0.5f)
    a->crossFade(stamina < 0.5f ? "runtired" : "running");
  else
    a->crossFade("walk");
}

// A quarter of the heading error sets both the turn rate (15 per second per degree of it) and
// the speed lost in the turn, so sharp turns cost up to a quarter of the speed per call.
void Player::TurnControlPlayer(Vec3 target) {
  // With the target 90 degrees off, a is 22.5: acceleration is multiplied by 0.875 and the turn
  // rate is 337.5 degrees per second, about 5.6 degrees in a sixtieth of a second.
  Transform* t = transform();
  const float a = Vec3::angle(target - t->position(), t->forward()) * 0.25f;
  currentAcceleration *= 1 - math::clamp(a / 180.0f, 0.0f, 0.5f);
  const float turn = a * Time::deltaTime() * 15;
  // A target with no sideways offset takes the negative turn, so one straight behind still brings
  // the player round.
  t->rotate(Vec3::up(), football::localPoint(t, target).x > 0 ? turn : -turn);
}

// Ahead means a positive forward coordinate in the player's own frame; distance and side offset
// do not matter.
bool Player::SomeoneInFront(const std::vector<Ref<GameObject>>& team_players) const {
  const Transform* t = transform();
  // The list may contain this player: its own forward coordinate is 0, so it does not count as
  // someone in front.
  for (const auto& go : team_players)
    if (go && football::localPoint(t, go->transform()->position()).z > 0) return true;
  return false;
}

// Depth-first: the node itself first, then its children in order.
Transform* Player::SearchHierarchyForBone(Transform* current, std::string_view name) {
  if (!current) return nullptr;
  if (current->gameObject()->name == name) return current;
  for (Transform* child : current->children())
    if (Transform* found = SearchHierarchyForBone(child, name)) return found;
  return nullptr;
}

void Player::awake() {
  coreGame = world().findObjectOfType<CoreGame>();
  Ball = world().findObjectOfType<football::Ball>();
  if (Animation* a = anim()) a->stop();
  temporallyUnselectable = false;
  if (auto* capsule = getComponent<CapsuleCollider>()) originalCapsuleHeight = capsule->height();
}

void Player::start() {
  core = world().find("InGame");
  if (GameObject* gk = world().findWithTag("GoalKeeper_Opponent")) {
    goalKeeperOponent = gk->getComponent<GoalKeeperr>();
    // Without a keeper component the pressers still cover toward the keeper's starting spot.
    keeperHome_ = gk->transform()->position();
    haveKeeperHome_ = true;
  }
  if (coreGame) {
    const CoreGame::DifficultyRow& level = CoreGame::difficultyRow(coreGame->difficulty);
    speedOfOponentAttack = level.oponentAttackSpeed;
    speedOfOponent = level.oponentPressSpeed;
  }
  randomDistanceToShoot = random::range(7.0f, 10.0f);
  altura = transform()->position().y;
  hand_bone = SearchHierarchyForBone(transform(), "RightToeBase");
  headTransform = SearchHierarchyForBone(transform(), "Bip001 Head");
  if (auto* capsule = getComponent<CapsuleCollider>()) {
    capsuleCollider = capsule;
    radiusCapsule = capsule->radius();
  }

  std::vector<GameObject*> found;
  players.clear();
  world().findAllWithTag("PlayerTeam1", found);
  for (GameObject* go : found) players.emplace_back(go);
  found.clear();
  oponents.clear();
  world().findAllWithTag("OponentTeam", found);
  for (GameObject* go : found) oponents.emplace_back(go);

  if (compareTag("PlayerTeam1") || compareTag("OponentTeam")) {
    initialPosition = transform()->position();
    originalPosition = initialPosition;
  }

  if (Animation* a = anim()) {
    for (const ClipSetup& c : kClips) {
      AnimationState* s = a->state(c.clip);
      if (!s) continue;
      s->speed = c.speed;
      if (c.handler) s->addEvent(c.eventTime, c.handler);
    }
    running_ = a->state("running");
    a->play("rest");
  }
  const Quat head = headTransform ? headTransform->rotation() : Quat::identity();
  initialRotation = transform()->rotation() * head;
}

void Player::update() {
  const float dt = Time::deltaTime();
  if (coreGame && coreGame->end) {
    Animation* a = anim();
    const bool localWon = coreGame->score_local > coreGame->score_visiting;
    const bool visitWon = coreGame->score_local < coreGame->score_visiting;
    if (a && ((localWon && isLocal()) || (visitWon && !isLocal()))) a->play("win");
    return;
  }

  currentAcceleration = math::clamp01(currentAcceleration - dt);
  if (running_ && anim_) running_->speed = currentAcceleration + 0.7f;
  if (currentAcceleration < 0.1f) stamina += 0.09f * dt;
  stamina = math::clamp(stamina, 0.3f, 1.0f);

  updateState();

  timeToBeSelectable -= dt;
  temporallyUnselectable = timeToBeSelectable >= 0;
  // The mark is his own kick's only while nobody else has written it since.
  ownKickLeft_ -= dt;
  if (ownKick_ && (!temporallyUnselectable || std::fabs(ownKickLeft_ - timeToBeSelectable) > 1e-4f)) ownKick_ = false;
}

void Player::markOwnKick(float seconds) {
  timeToBeSelectable = seconds;
  ownKickLeft_ = seconds;
  ownKick_ = true;
}

bool Player::markedByOwnKickOnly() const { return temporallyUnselectable && ownKick_; }

void Player::liftOwnKickMark() {
  if (!markedByOwnKickOnly()) return;
  timeToBeSelectable = -1;
  temporallyUnselectable = false;
  ownKick_ = false;
}

void Player::updateState() {
  const float dt = Time::deltaTime();
  Animation* a = anim();
  switch (state) {
    case PS::PREPARE_TO_KICK_OFF:
      if (Ball) faceHorizontally(Ball->transform()->position());
      // Waiting for the kick-off ends with it: once the ball is kicked off, everyone plays.
      if (coreGame && coreGame->GetState() == CoreGame::InGameState::PLAYING && (!Ball || Ball->kickOffPlayed()))
        state = PS::MOVE_AUTOMATIC;
      break;

    case PS::KICK_OFFER:
      // The first press of either button kicks off; shoot has no other meaning before it.
      if ((Ball && (Ball->bPassButton || Ball->bShootButton)) || !isLocal()) {
        // The press that kicked off is used up here; left standing it would make the next
        // controlled player pass or tackle at once without the user asking.
        if (Ball && isLocal()) {
          Ball->pressiPhonePassButton = false;
          Ball->playerPressing = nullptr;  // nor does its release shoot
        }
        // The match stood frozen until this press, so no physics step may yet have let the
        // taker touch the ball on the spot (a key is read in the frame it goes down, before the
        // freeze lifts; a button's touch a frame later): he plays the ball at his feet, whatever
        // pressed.
        if (Ball && !Ball->owner) {
          Vec3 gap = Ball->transform()->position() - transform()->position();
          gap.y = 0;
          if (gap.magnitude() < kKickOffReach) Ball->owner = gameObject();
        }
        if (a) a->play("pass");
        markOwnKick(2);
        state = PS::PASSING;
        if (coreGame) coreGame->SetState(CoreGame::InGameState::PLAYING);
      }
      break;

    case PS::RESTING:
      if (Ball) faceHorizontally(Ball->transform()->position());
      Reposo();
      break;

    case PS::GO_ORIGIN: {
      currentAcceleration += accelerationValue * dt;
      SelectWalkOrPlay(currentAcceleration);
      const float distance = football::localPoint(transform(), initialPosition).magnitude();
      TurnControlPlayer(initialPosition);
      const float step = 3 * stamina * Speed * currentAcceleration * dt;
      moveForward(step);
      // A step as long as the way left arrives too: after a slow frame the player would otherwise
      // overshoot his place and turn about it for ever.
      if (distance < 1 || step >= distance) state = PS::MOVE_AUTOMATIC;
      break;
    }

    case PS::CONTROLLING:
      if (isLocal()) Case_Controlling();
      break;

    case PS::PASSING:
      if (!a || !a->isPlaying("pass")) {
        // His own ball only: one who took the pass meanwhile keeps it.
        if (ownsBall()) Ball->owner = nullptr;
        state = PS::MOVE_AUTOMATIC;
      }
      break;

    case PS::SHOOTING:
      if (!a || (!a->isPlaying("shoot") && !a->isPlaying("shoot2"))) {
        if (Ball) Ball->timeShootButtonPressed = 0;
        state = PS::MOVE_AUTOMATIC;
        restoreCapsule();
      }
      break;

    case PS::MOVE_AUTOMATIC:
      caseMoveAutomatic();
      break;

    case PS::ONE_STEP_BACK:
      if (!a || !a->isPlaying("retroceder_bucle")) state = PS::MOVE_AUTOMATIC;
      moveForward(-4 * dt);
      break;

    case PS::STOLE_BALL:
      caseStoleBall();
      break;

    case PS::OPONENT_ATTACK:
      Case_Oponent_Attack();
      break;

    case PS::PICK_BALL:
      moveForward(5 * dt);
      if (!a || !a->isPlaying("entrada")) state = isLocal() ? PS::MOVE_AUTOMATIC : PS::OPONENT_ATTACK;
      break;

    case PS::CHANGE_DIRECTION:
    case PS::SAQUE_BANDA:
    case PS::SAQUE_CORNER:
      break;

    case PS::TACKLE:
      if (a && a->isPlaying("tackle")) {
        const AnimationState* s = a->state("tackle");
        const float progress = s ? s->normalizedTime() : 1;
        moveForward(dt * (1 - progress) * 10 * math::clamp(currentAcceleration, 0.5f, 1.0f));
      } else {
        if (ownsBall()) Ball->owner = nullptr;  // the slide's ball, not one taken from him meanwhile
        restoreCapsule();
        Reposo();
        temporallyUnselectable = false;
        state = isLocal() ? PS::MOVE_AUTOMATIC : PS::STOLE_BALL;
      }
      break;

    case PS::WAITING_FOR_PASS: {
      timeToFinishWaitForPass -= dt;
      if (timeToFinishWaitForPass < 0) {
        timeToFinishWaitForPass = periodTimeToFinishWaitForPass;
        state = PS::MOVE_AUTOMATIC;
        log::debug("recived by " + gameObject()->name);
        playSound(Appriciate);
      }
      if (Ball) {
        const float turn = 180 * dt;
        const bool right = football::localPoint(transform(), Ball->transform()->position()).x > 0;
        transform()->rotate(Vec3::up(), right ? turn : -turn);
      }
      if (a) a->play("rest");
      break;
    }

    case PS::CELEBRATION:
      if (a) a->play("win");
      break;

    case PS::SAD:
      if (a) a->play("lose");
      break;
  }
}

namespace {

// Steering toward a point in the player's frame: -1..1 across, or 10 when it lies straight
// behind (so that the turn is large and one-sided).
float steerValue(Vec3 local) {
  // The point (3, 0, 4) has length 5 and gives 0.6, which the callers turn into 12 degrees. The
  // length check avoids a division by zero when the player stands on the point.
  const float len = local.magnitude();
  float steer = len > 0 ? local.x / len : 0;
  if (steer == 0 && local.z < 0) steer = 10;
  return steer;
}

}  // namespace

void Player::caseMoveAutomatic() {
  const float dt = Time::deltaTime();
  Transform* t = transform();
  timeToRemove += dt;
  const Vec3 pos = t->position();
  const float home = Vec3::distance(pos, initialPosition);
  const Vec3 ballPos = Ball ? Ball->transform()->position() : pos;
  const float toBall = Vec3::distance(pos, ballPos);
  Animation* a = anim();

  if (home > maxDistanceFromPosition) {
    inputSteer = steerValue(football::localPoint(t, initialPosition));
    t->rotate(Vec3::up(), inputSteer * 20);
    if (a) a->play("running");
    moveForward(5.5f * Speed * dt);
    return;
  }

  // The user's team-mates give the user's ball room: running onto his feet would only take the
  // ball off them and stand in the way of his shot. Inside the room a player walks out to its
  // edge and waits there facing the ball. The computer's side runs with its carrier as ever.
  GameObject* owner = Ball ? Ball->owner.get() : nullptr;
  if (isLocal() && owner && owner != gameObject() && owner->tag == gameObject()->tag && toBall < kMateRoom) {
    timeToRemove = 0;
    Vec3 away = pos - ballPos;
    away.y = 0;
    if (toBall < kMateRoom - 0.5f && away.sqrMagnitude() > 1e-6f) {
      faceHorizontally(pos + away);
      if (a) a->play("running");
      moveForward(std::min(5.5f * Speed * dt, kMateRoom - toBall));
    } else {
      faceHorizontally(ballPos);
      if (a) a->play("rest");
    }
    return;
  }

  const Vec3 target = initialPosition + (ballPos - pos).normalized() * maxDistanceFromPosition;
  if (toBall <= 1) return;
  const Vec3 l = football::localPoint(t, target);
  inputSteer = steerValue(l);
  if (inputSteer > 0 || inputSteer == 10) t->rotate(Vec3::up(), inputSteer * 20);
  if (l.magnitude() < 0.5f) {
    faceHorizontally(ballPos);
    if (a) a->play("rest");
    timeToRemove = 0;
  } else if (timeToRemove > 1) {
    if (a) a->play("running");
    moveForward(5.5f * Speed * dt);
  }
}

// The computer's pressing. Against a local carrier the player first covers a spot 4 units from the
// carrier, in the direction of its own keeper's home, and after enough waiting goes for the ball
// itself. With no local carrier it heads for the ball.
void Player::caseStoleBall() {
  if (!Ball) return;
  const float dt = Time::deltaTime();
  Transform* t = transform();
  const Vec3 pos = t->position();
  // Used just for the closeness test below: x 3.4 is tested as 3 and x 3.6 as 4.
  const Vec3 rounded(math::round(pos.x), pos.y, math::round(pos.z));
  const Vec3 ballPos = Ball->transform()->position();

  const Vec3 toKeeper = haveKeeperHome_ ? keeperHome() - pos : Vec3::zero();
  // For a player at z 10 and a keeper's home at z 27 on the same x, this is (0, 0, 1), so a
  // carrier at z 6 is covered at z 10. With no known home it is zero and the target is the
  // carrier.
  dirGeneral = toKeeper.sqrMagnitude() > 0 ? toKeeper.normalized() : Vec3::zero();
  currentAcceleration += accelerationValue * dt;
  restoreCapsule();

  GameObject* owner = Ball->owner.get();
  const bool localOwner = owner && owner->compareTag("PlayerTeam1");
  Vec3 target = localOwner ? owner->transform()->position() + dirGeneral * 4 : ballPos;
  const Vec3 k = football::localPoint(t, ballPos);
  // The wait grows while the player is close to its target and returns to 0 when a tackle starts,
  // so after each tackle it covers again before closing in.
  if (timeToWaitStole > periodTimeToWaitStole) target = ballPos;

  bool move = true;
  if ((target - rounded).magnitude() <= 1) {
    timeToWaitStole += dt;
    if (localOwner) {
      currentAcceleration = 0;
      // Holding the cover spot restores stamina far faster than standing elsewhere; the excess is
      // clamped on the next update.
      stamina += 1 * dt;
      if (Animation* a = anim()) a->play("alert");
      if (auto* tweens = world().system<TweenSystem>()) {
        LookToArgs look;
        look.lookTarget = owner->transform()->position();
        look.time = 0.5f;
        // Turns about the vertical axis alone, so a height difference does not tilt the body.
        look.axis = TweenAxis::Y;
        tweens->lookTo(gameObject(), look);
      }
    }
    // With the ball owned the player holds its place; a loose ball is still run at, however close.
    if (owner) move = false;
  }
  if (move) {
    TurnControlPlayer(target);
    SelectWalkOrPlay(currentAcceleration);
    moveForward(speedOfOponent * stamina * Speed * currentAcceleration * dt);
  }

  // The ball has to be ahead and within 1 unit. k was taken before this frame's step.
  if (localOwner && owner != gameObject() && k.z > 0 && k.z < 1 && k.x > -2 && k.x < 2 && k.magnitude() < 1) {
    // Drawn again on each frame the ball stays in reach, so a tackle grows likelier the longer the
    // carrier lingers.
    if (random::range(0, 3) == 2) {
      timeToWaitStole = 0;
      if (Animation* a = anim()) a->play("tackle");
      playSound(skid);
      state = PS::TACKLE;
    }
  }
}

void Player::Case_Controlling() {
  if (!Ball) return;
  if (Ball->inputPlayer != gameObject()) {
    state = PS::MOVE_AUTOMATIC;
    return;
  }
  const float dt = Time::deltaTime();
  Transform* t = transform();
  const float h = Ball->fHorizontal;
  const float v = Ball->fVertical;
  const bool owns = ownsBall();

  if (h == 0 && v == 0) {
    if (currentAcceleration > 0) {
      moveForward(2 * Speed * currentAcceleration * dt);
      SelectWalkOrPlay(currentAcceleration);
    } else {
      Reposo();
    }
  } else {
    currentAcceleration += Vec2(h, v).magnitude() * accelerationValue * dt;
    // The stick is read in the camera's axes, so "up" runs away from the viewer.
    const Transform* cam = core ? core->transform() : (coreGame ? coreGame->transform() : nullptr);
    const Vec3 right = cam ? cam->right() : Vec3::right();
    const Vec3 forward = cam ? cam->forward() : Vec3::forward();
    const Vec3 pos = t->position();
    Vec3 aim = pos + right * h + forward * v;
    aim.y = pos.y;
    TurnControlPlayer(aim);
    SelectWalkOrPlay(currentAcceleration);
    const float speed = owns ? Speed * 0.7f : Speed;
    moveForward(6 * stamina * speed * currentAcceleration * dt);
  }

  if (Ball->bPassButton && owns) {
    Ball->timeShootButtonPressed = 0;
    if (Animation* a = anim()) a->play("pass");
    markOwnKick(2);
    state = PS::PASSING;
    Ball->pressiPhonePassButton = false;
  }
  if (Ball->pressiPhoneShootButtonEnded && owns && Ball->playerPressing == gameObject()) {
    if (Animation* a = anim()) a->play("shoot");
    markOwnKick(2);
    state = PS::SHOOTING;
    Ball->pressiPhoneShootButtonEnded = false;
  }
  if (Ball->bPassButton && !owns) {
    playSound(skid);
    if (Animation* a = anim()) a->play("tackle");
    state = PS::TACKLE;
    Ball->pressiPhonePassButton = false;
  }
}

void Player::Case_Oponent_Attack() {
  const float dt = Time::deltaTime();
  Transform* t = transform();
  Animation* a = anim();
  currentAcceleration += accelerationValue * dt;
  SelectWalkOrPlay(currentAcceleration);
  if (goalPosition) TurnControlPlayer(goalPosition->position());
  const float speed = ownsBall() ? Speed * 0.7f : Speed;
  moveForward(speedOfOponentAttack * stamina * speed * currentAcceleration * dt);

  timeToPass -= dt;
  if (timeToPass < 0) {
    timeToPass = random::range(1.0f, 3.0f);
    if (SomeoneInFront(oponents)) {
      state = PS::PASSING;
      if (a) a->play("pass");
      markOwnKick(2);
    }
  }

  if (!goalPosition) return;
  const Vec3 pos = t->position();
  const Vec3 goal = goalPosition->position();
  const float g = Vec3::distance(pos, goal);
  const float f = football::localPoint(t, goal).z;
  const float w = Vec3::angle(t->forward(), goal - pos);
  const float e = football::localPoint(goalPosition.get(), pos).z;

  if (e < 1) {
    timeToPass = random::range(1.0f, 3.0f);
    if (a) a->play("pass");
    markOwnKick(1);
    prevState = state;
    state = PS::PASSING;
  }
  if (w < 20 && f > 0 && g < randomDistanceToShoot && e > 4) {
    randomDistanceToShoot = random::range(7.0f, 10.0f);
    state = PS::SHOOTING;
    if (a) a->play(randomDistanceToShoot > 8 ? "shoot2" : "shoot");
    markOwnKick(1);
    temporallyUnselectable = true;
  }
}

void Player::lateUpdate() {
  Transform* t = transform();
  // Local players are made attackers each frame, so the midfield shift below applies to the other
  // side alone.
  if (isLocal()) type = TypePlayer::ATTACKER;

  if (Ball) {
    GameObject* owner = Ball->owner.get();
    if (owner != gameObject()) restoreCapsule();
    if (owner && owner->tag == gameObject()->tag) {
      if (type == TypePlayer::MIDDLER && stamina > 0.6f) {
        const Transform* o = owner->transform();
        // The home spot moves level with play along z: a carrier at z 5 facing straight up the z
        // axis puts it at z 7. It goes back once the ball is loose or the other side has it.
        initialPosition.z = o->position().z + 2 * o->forward().z;
      }
    } else {
      initialPosition = originalPosition;
    }

    const Vec3 ballPos = Ball->transform()->position();
    // The head follows the ball when it is over 1 unit ahead, aiming 1 unit above it. Pressing
    // players are left out.
    if (Transform* head = headTransform.get();
        head && football::localPoint(t, ballPos).z > 1 && state != PS::STOLE_BALL)
      headLook_.owe(*head, ballPos + Vec3(0, 1, 0), initialRotation);
  }

  // Held at its height and upright; most frames nothing has tilted it, so nothing is written.
  const Vec3 p = t->position();
  const Quat r = t->rotation();
  const bool upright = std::fabs(r.x) < 1e-6f && std::fabs(r.z) < 1e-6f;
  if (p.y != altura || !upright) {
    headLook_.settle();  // the head turns from where the body stood before this correction
    // Keeps x, z and the heading, and drops any tilt or change of height gained during the frame.
    t->setPositionAndRotation({p.x, altura, p.z}, Quat::euler(0, t->eulerAngles().y, 0));
  }
}

// Stores what to look at and registers a deferred pose; the rotation itself is worked out in
// settlePose. Owing again before that just replaces the target.
void Player::HeadLook::owe(Transform& bone, Vec3 lookAt, Quat rotationOffset) {
  // The stored target serves one bone at a time, so a turn still owed to another bone is finished
  // before the fields are overwritten.
  if (Transform* old = head.get(); old && old != &bone) settle();
  // A placement owed to someone else (an animation of the head) is taken before the turn.
  if (!bone.posePending(this)) bone.localRotation();
  head = &bone;
  target = lookAt;
  offset = rotationOffset;
  bone.deferPose(this, 0);
}

void Player::HeadLook::settle() {
  // The read is made for its effect, forcing the owed pose to be worked out; its result is not
  // needed.
  if (Transform* h = head.get(); h && h->posePending(this)) h->localRotation();
}

void Player::HeadLook::settlePose(Transform& bone, [[maybe_unused]] uint32_t slot) {
  // Uses the bone's position at the time of settling, which is why lateUpdate settles before it
  // moves the body. A target on the bone itself gives no direction, and the bone is left alone.
  const Vec3 look = target - bone.position();
  if (look.sqrMagnitude() > 1e-10f) {
    // The head looks at the ball with its roll pinned at -90 (the rig's upright); one write.
    const Vec3 e = (Quat::lookRotation(look) * offset).eulerAngles();
    bone.setEulerAngles({e.x, e.y, -90});
  }
}

// The "_event" handler names match the strings in kClips, so a rename has to be made in both
// places.
void Player::reflect([[maybe_unused]] pitch::TypeBuilder<Player>& t) {
  t.field("core", &Player::core);
  t.field("accelerationValue", &Player::accelerationValue);
  t.field("skid", &Player::skid);
  t.field("Appriciate", &Player::Appriciate);
  t.field("pass_sound", &Player::pass_sound);
  t.field("Name", &Player::Name);
  t.field("type", &Player::type);
  t.field("Speed", &Player::Speed);
  t.field("Ball", &Player::Ball);
  t.field("players", &Player::players);
  t.field("oponents", &Player::oponents);
  t.field("initialPosition", &Player::initialPosition);
  t.field("originalPosition", &Player::originalPosition);
  t.field("inputSteer", &Player::inputSteer);
  t.field("goalPosition", &Player::goalPosition);
  t.field("headTransform", &Player::headTransform);
  t.field("temporallyUnselectable", &Player::temporallyUnselectable);
  t.field("timeToBeSelectable", &Player::timeToBeSelectable);
  t.field("maxDistanceFromPosition", &Player::maxDistanceFromPosition);
  t.field("randomDistanceToShoot", &Player::randomDistanceToShoot);
  t.field("originalCapsuleHeight", &Player::originalCapsuleHeight);
  t.field("state", &Player::state);
  t.field("prevState", &Player::prevState);
  t.field("timeToRemove", &Player::timeToRemove);
  t.field("timeToPass", &Player::timeToPass);
  t.field("hand_bone", &Player::hand_bone);
  t.field("coreGame", &Player::coreGame);
  t.field("initialRotation", &Player::initialRotation);
  t.field("stamina", &Player::stamina);
  t.field("currentAcceleration", &Player::currentAcceleration);
  t.field("radiusCapsule", &Player::radiusCapsule);
  t.field("capsuleCollider", &Player::capsuleCollider);
  t.field("periodTimeToFinishWaitForPass", &Player::periodTimeToFinishWaitForPass);
  t.field("timeToFinishWaitForPass", &Player::timeToFinishWaitForPass);
  t.field("altura", &Player::altura);
  t.field("speedOfOponentAttack", &Player::speedOfOponentAttack);
  t.field("speedOfOponent", &Player::speedOfOponent);
  t.field("dirGeneral", &Player::dirGeneral);
  t.field("periodTimeToWaitStole", &Player::periodTimeToWaitStole);
  t.field("timeToWaitStole", &Player::timeToWaitStole);
  t.field("goalKeeperOponent", &Player::goalKeeperOponent);
  t.handler("_eventPass", &Player::_eventPass);
  t.handler("_eventShoot", &Player::_eventShoot);
  t.handler("_eventTackle", &Player::_eventTackle);
  t.handler("Reposo", &Player::Reposo);
}

}  // namespace football
