// The controller's restart sequences: throw-in (8 to 11), corner (12 to 16) and goal kick (17 to
// 19), each a short script the per-frame handler plays once the two-second delay after the ball
// left the field has run out. The user's throw-ins and corners wait for the pass button; the
// computer's wait on `timeToSaqueOponent`, which is never reloaded to its start value, so the
// first computer restart of a match waits longest. Goal kicks are always taken by the keeper on
// his own.
//
// The last toucher that decides a restart is the one when the ball crossed the line: the line
// triggers copy it into `whoLastTouched` then, since players still reach the dead ball during the
// delay. A sequence started some other way copies it at its set-up, and every sequence clears it
// when play resumes.
//
// The ball a taker plays sits just clear of his capsule (at his foot for a throw-in, in front of
// him for a corner): a ball inside a body would be shot out of it by the physics the moment it is
// made dynamic, instead of flying where the throw or the kick sends it.
//
// A taker is kept out of the ball's reach (marked unselectable) while he holds it and for half a
// second after he plays it: otherwise his own feet would take the ball he is about to throw or
// kick, and his dribble would swallow the throw.

#include <algorithm>
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "football/Ball.h"
#include "football/CoreGame.h"
#include "football/GoalKeeperr.h"
#include "football/MatchCommon.h"
#include "football/Player.h"
#include "football/Restarts.h"

namespace football {

using pitch::GameObject;
using pitch::Ref;
using pitch::Vec3;
using S = CoreGame::InGameState;
using PS = Player::Player_State;

namespace {

constexpr float kMaxTakerDistance = 1000;
constexpr float kComputerWaitsUntil = 0.9f;  // `timeToSaqueOponent` below this lets the computer go
constexpr float kAfterComputerThrow = 2;
constexpr float kAfterComputerCorner = 0.1f;
constexpr float kTakerTurnPerStick = 10;  // degrees per unit of stick at set-up
constexpr float kThrowAt = 0.2f, kCornerKickAt = 0.3f, kGoalKickAt = 0.5f;
constexpr float kTakerHold = 0.5f;     // seconds a taker stays out of the ball's reach after playing it
constexpr float kPlayerPassSpeed = 2;  // the players' own speed of "pass", which a throw-in plays at 1

const Vec3 kThrowForward = {0, 0, 4000};  // z: along the taker's forward
const Vec3 kThrowLift = {0, 1300, 0};
constexpr float kCornerForward = 7000;
const Vec3 kCornerLift = {0, 3300, 0};
const Vec3 kGoalKickLift = {0, 3000, 0};

Player* playerOf(const Ref<GameObject>& go) { return go ? go->getComponent<Player>() : nullptr; }

pitch::Animation* animOf(GameObject* go) { return go ? go->getComponent<pitch::Animation>() : nullptr; }

void playClip(GameObject* go, const char* clip) {
  if (pitch::Animation* a = animOf(go)) a->play(clip);
}

bool clipPlaying(GameObject* go, const char* clip) {
  pitch::Animation* a = animOf(go);
  return a && a->isPlaying(clip);
}

float clipTime(GameObject* go, const char* clip) {
  pitch::Animation* a = animOf(go);
  pitch::AnimationState* s = a ? a->state(clip) : nullptr;
  return s ? s->normalizedTime() : 0;
}

void setAll(const std::vector<Ref<GameObject>>& side, PS state) {
  for (const Ref<GameObject>& go : side)
    if (Player* p = playerOf(go)) p->state = state;
}

void keepTakerOffBall(GameObject* taker) {
  if (Player* p = taker ? taker->getComponent<Player>() : nullptr) {
    p->temporallyUnselectable = true;
    p->timeToBeSelectable = std::max(p->timeToBeSelectable, kTakerHold);
  }
}

void placeFlat(GameObject* go, Vec3 spot) {
  const Vec3 p = go->transform()->position();
  go->transform()->setPosition({spot.x, p.y, spot.z});
}

void turnBy(GameObject* go, float degrees) { go->transform()->rotate(Vec3::up(), degrees); }

float ballRadius(football::Ball& ball) {
  auto* sphere = ball.getComponent<pitch::SphereCollider>();
  if (!sphere) return 0;
  const Vec3 s = ball.transform()->lossyScale();
  return sphere->radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

float bodyRadius(GameObject* taker) {
  auto* capsule = taker->getComponent<pitch::CapsuleCollider>();
  return capsule ? capsule->radius : 0;
}

// Where the taker holds the ball for a throw-in: at his foot (`hand_bone`), moved forward out of
// his body and up off the grass.
Vec3 throwInSpot(football::Ball& ball, GameObject* taker) {
  const Player* p = taker->getComponent<Player>();
  pitch::Transform* t = taker->transform();
  const pitch::Transform* foot = p ? p->hand_bone.get() : nullptr;
  Vec3 local = foot ? t->inverseTransformPoint(foot->position()) : Vec3::zero();
  const float r = ballRadius(ball);
  const float clear = bodyRadius(taker) + r + 0.02f;
  if (bodyRadius(taker) > 0) local.z = std::max(local.z, std::sqrt(std::max(0.0f, clear * clear - local.x * local.x)));
  local.y = std::max(local.y, r);
  return t->transformPoint(local);
}

void moveAlongFacing(GameObject* go, float distance) {
  pitch::Transform* t = go->transform();
  t->setPosition(t->position() + t->forward() * distance);
}

}  // namespace

// ---- searches --------------------------------------------------------------------------------

pitch::GameObject* CoreGame::SearchPlayerNearBall(const std::vector<Ref<GameObject>>& list) {
  football::Ball* ball = Ball.get();
  if (!ball) return nullptr;
  pitch::Transform* frame = ball->transform();
  GameObject* best = nullptr;
  float bestDistance = 0;
  for (const Ref<GameObject>& ref : list) {
    GameObject* go = ref.get();
    if (!go) continue;
    if (const Player* p = go->getComponent<Player>(); p && p->temporallyUnselectable) continue;
    const float d = frame->inverseTransformPoint(go->transform()->position()).magnitude();
    if (best ? d < bestDistance : d < kMaxTakerDistance) {
      best = go;
      bestDistance = d;
    }
  }
  return best;
}

void CoreGame::PutPlayersInCornerArea(const std::vector<Ref<GameObject>>& list, Player::TypePlayer type) {
  auto* box = areaCorner ? areaCorner->getComponent<pitch::BoxCollider>() : nullptr;
  if (!box) return;
  const pitch::Bounds b = box->bounds();
  for (const Ref<GameObject>& go : list) {
    const Player* p = playerOf(go);
    if (!p || p->type != type) continue;
    const float x = pitch::random::range(b.min().x, b.max().x);
    const float z = pitch::random::range(b.min().z, b.max().z);
    placeFlat(go.get(), {x, 0, z});
  }
}

// ---- throw-in --------------------------------------------------------------------------------

namespace {

// No taker to be found (an empty side): the ball is simply put back into play where it left.
void restartWithoutTaker(CoreGame& game, Vec3 spot) {
  if (football::Ball* ball = game.Ball.get()) {
    football::setKinematic(ball->body(), false);
    ball->transform()->setPosition(spot);
  }
  game.whoLastTouched.reset();
  game.state = S::PLAYING;
}

// A computer taker marks himself and faces his nearest team-mate; a local one faces the centre.
// Then the stick turns him.
void aimTaker(CoreGame& game, GameObject* taker, bool computer) {
  if (computer) {
    if (Player* p = taker->getComponent<Player>()) {
      p->temporallyUnselectable = true;
      p->timeToBeSelectable = 1;
    }
    if (GameObject* mate = game.SearchPlayerNearBall(game.oponents))
      football::faceHorizontally(taker->transform(), mate->transform()->position());
  } else if (game.center) {
    football::faceHorizontally(taker->transform(), game.center->position());
  }
  if (football::Ball* ball = game.Ball.get()) turnBy(taker, ball->fHorizontal * kTakerTurnPerStick);
}

// The user's press that took a restart is used up, so it does not also pass or tackle.
bool takePassPress(football::Ball& ball) {
  if (!ball.bPassButton) return false;
  ball.pressiPhonePassButton = false;
  return true;
}

// Back to play: the taker runs free and the ball is loose whatever became of the kick.
void releaseTaker(CoreGame& game) {
  if (Player* p = playerOf(game.candidateTosaqueBanda)) p->state = PS::MOVE_AUTOMATIC;
  if (football::Ball* ball = game.Ball.get()) football::setKinematic(ball->body(), false);
  game.whoLastTouched.reset();
  game.state = S::PLAYING;
}

void takeLastToucher(CoreGame& game) {
  if (!game.whoLastTouched) game.whoLastTouched = game.lastTouched;
}

// Back to play with the ball loose, when a sequence lost its taker or its ball on the way.
void backToPlay(CoreGame& game) {
  if (football::Ball* ball = game.Ball.get()) football::setKinematic(ball->body(), false);
  game.whoLastTouched.reset();
  game.state = S::PLAYING;
}

}  // namespace

void CoreGame::Update_SAQUE_BANDA() {
  takeLastToucher(*this);
  setAll(players, PS::RESTING);
  setAll(oponents, PS::RESTING);
  football::Ball* ball = Ball.get();
  if (!ball) {
    state = S::PLAYING;
    return;
  }
  ball->owner.reset();

  const bool computer = whoLastTouched && whoLastTouched->compareTag("PlayerTeam1");
  GameObject* taker = SearchPlayerNearBall(computer ? oponents : players);
  candidateTosaqueBanda = taker;
  if (!taker) {
    restartWithoutTaker(*this, postionBanda);
    return;
  }
  placeFlat(taker, postionBanda);
  aimTaker(*this, taker, computer);

  if (Player* p = taker->getComponent<Player>()) p->state = PS::SAQUE_BANDA;
  keepTakerOffBall(taker);
  football::setKinematic(ball->body(), true);
  ball->transform()->setPosition(throwInSpot(*ball, taker));

  target_saque_banda = taker->transform()->position() + taker->transform()->forward();
  if (pitch::Animation* clips = animOf(taker)) {
    clips->play("pass");
    if (pitch::AnimationState* s = clips->state("pass")) {
      s->time = 0.1f;
      s->speed = 0;  // held in the wind-up
    }
  }
  state = S::SAQUE_BANDA_APUNTANDO;
}

void CoreGame::Update_SAQUE_BANDA_APUNTANDO() {
  GameObject* taker = candidateTosaqueBanda.get();
  football::Ball* ball = Ball.get();
  if (!taker || !ball) {
    releaseTaker(*this);
    return;
  }
  placeFlat(taker, postionBanda);
  football::faceHorizontally(taker->transform(), target_saque_banda);
  if (Player* p = taker->getComponent<Player>()) p->state = PS::SAQUE_BANDA;
  keepTakerOffBall(taker);
  football::setKinematic(ball->body(), true);
  ball->transform()->setPosition(throwInSpot(*ball, taker));  // the ball turns with his aim

  const bool computer = whoLastTouched && whoLastTouched->compareTag("PlayerTeam1");
  if (!computer) {
    target_saque_banda += Vec3{0, 0, ball->fHorizontal / 10};
    if (!takePassPress(*ball)) return;
  } else {
    timeToSaqueOponent -= pitch::Time::deltaTime();
    if (timeToSaqueOponent >= kComputerWaitsUntil) return;
    if (pitch::Animation* clips = animOf(taker)) clips->stop();
    timeToSaqueOponent = kAfterComputerThrow;
    football::setKinematic(ball->body(), true);
  }
  playClip(taker, "pass");
  state = S::SAQUE_BANDA_SACANDO;
}

void CoreGame::Update_SAQUE_BANDA_SACANDO() {
  GameObject* taker = candidateTosaqueBanda.get();
  football::Ball* ball = Ball.get();
  if (!taker || !ball) {
    releaseTaker(*this);
    return;
  }
  keepTakerOffBall(taker);
  pitch::Animation* clips = animOf(taker);
  pitch::AnimationState* pass = clips ? clips->state("pass") : nullptr;
  if (pass) pass->speed = 1;
  pitch::Rigidbody* body = ball->body();
  if (pass && pass->normalizedTime() >= kThrowAt && body && body->isKinematic) {
    football::setKinematic(body, false);
    const Vec3 forward = taker->transform()->forward() * kThrowForward.z;
    body->addForce(forward + kThrowLift, pitch::ForceMode::Force);
  }
  if (clipPlaying(taker, "pass")) return;
  if (pass) pass->speed = kPlayerPassSpeed;
  state = S::SAQUE_BANDA_SACADO;
}

void CoreGame::Update_SAQUE_BANDA_SACADO() { releaseTaker(*this); }

// ---- corner or goal kick ---------------------------------------------------------------------

void CoreGame::Update_CORNER() {
  takeLastToucher(*this);
  const std::string_view side = football::cornerSideOf(whoLastTouched.get());
  const bool overComputerLine = cornerTrigger && cornerTrigger->compareTag("Corner_Oponent");
  if ((overComputerLine && side == "PlayerTeam1") || (!overComputerLine && side == "OponentTeam")) {
    state = S::SAQUE_PUERTA;
    return;
  }

  setAll(players, PS::RESTING);
  setAll(oponents, PS::RESTING);
  football::Ball* ball = Ball.get();
  if (!ball) {
    state = S::PLAYING;
    return;
  }
  ball->owner.reset();

  const bool computer = side == "PlayerTeam1";
  GameObject* taker = nullptr;
  if (computer) {
    PutPlayersInCornerArea(players, Player::TypePlayer::DEFENDER);
    PutPlayersInCornerArea(oponents, Player::TypePlayer::ATTACKER);
    taker = SearchPlayerNearBall(oponents);
  } else {
    PutPlayersInCornerArea(oponents, Player::TypePlayer::DEFENDER);
    PutPlayersInCornerArea(players, Player::TypePlayer::ATTACKER);
    taker = SearchPlayerNearBall(players);
  }
  candidateTosaqueBanda = taker;
  const Vec3 spot = cornerSource ? cornerSource->position() : ball->transform()->position();
  if (!taker) {
    restartWithoutTaker(*this, spot);
    return;
  }
  placeFlat(taker, spot);
  aimTaker(*this, taker, computer);
  moveAlongFacing(taker, -(bodyRadius(taker) + ballRadius(*ball) + 0.02f));  // just behind the ball
  if (Player* p = taker->getComponent<Player>()) p->state = PS::SAQUE_CORNER;
  keepTakerOffBall(taker);
  football::setKinematic(ball->body(), true);
  ball->transform()->setPosition(spot);
  // The waiting taker turns toward this aim point; starting it straight ahead keeps the facing
  // chosen here rather than the last throw-in's.
  target_saque_banda = taker->transform()->position() + taker->transform()->forward();
  playClip(taker, "rest");
  state = S::CORNER_APUNTANDO;
}

void CoreGame::Update_CORNER_APUNTANDO() {
  GameObject* taker = candidateTosaqueBanda.get();
  football::Ball* ball = Ball.get();
  if (!taker || !ball) {
    releaseTaker(*this);
    return;
  }
  if (Player* p = taker->getComponent<Player>()) p->state = PS::SAQUE_CORNER;
  keepTakerOffBall(taker);
  football::setKinematic(ball->body(), true);
  football::faceHorizontally(taker->transform(), target_saque_banda);

  const bool computer = football::cornerSideOf(whoLastTouched.get()) == "PlayerTeam1";
  if (!computer) {
    target_saque_banda += Vec3{0, 0, ball->fHorizontal / 10};
    if (!takePassPress(*ball)) return;
    playClip(taker, "walk_back");
  } else {
    timeToSaqueOponent -= pitch::Time::deltaTime();
    if (timeToSaqueOponent >= kComputerWaitsUntil) return;
    timeToSaqueOponent = kAfterComputerCorner;
    football::setKinematic(ball->body(), true);
  }
  state = S::CORNER_SACANDO;
}

void CoreGame::Update_CORNER_SACANDO() {
  GameObject* taker = candidateTosaqueBanda.get();
  if (!taker) {
    releaseTaker(*this);
    return;
  }
  keepTakerOffBall(taker);
  moveAlongFacing(taker, -pitch::Time::deltaTime());
  if (clipPlaying(taker, "walk_back")) return;
  playClip(taker, "shoot");
  state = S::CORNER_SACANDO_2;
}

void CoreGame::Update_CORNER_SACANDO_2() {
  GameObject* taker = candidateTosaqueBanda.get();
  football::Ball* ball = Ball.get();
  if (!taker || !ball) {
    releaseTaker(*this);
    return;
  }
  keepTakerOffBall(taker);
  pitch::Rigidbody* body = ball->body();
  if (clipTime(taker, "shoot") >= kCornerKickAt && body && body->isKinematic) {
    football::setKinematic(body, false);
    body->addForce(taker->transform()->forward() * kCornerForward + kCornerLift, pitch::ForceMode::Force);
  }
  if (clipPlaying(taker, "shoot")) return;
  state = S::CORNER_SACADO;
}

void CoreGame::Update_CORNER_SACADO() { releaseTaker(*this); }

// ---- goal kick -------------------------------------------------------------------------------

void CoreGame::Update_SAQUE_PUERTA() {
  football::Ball* ball = Ball.get();
  GameObject* keeper = goalKeeper.get();
  pitch::Transform* spot = saque_porteria.get();
  if (!ball) {
    state = S::PLAYING;
    return;
  }
  if (!keeper || !spot) {
    restartWithoutTaker(*this, spot ? spot->position() : ball->transform()->position());
    return;
  }
  football::setKinematic(ball->body(), true);
  ball->transform()->setPosition(spot->position());

  pitch::Transform* k = keeper->transform();
  k->setRotation(spot->rotation());
  const Vec3 at = spot->position();
  k->setPosition(Vec3{at.x, k->position().y, at.z} - k->forward());
  if (auto* gk = keeper->getComponent<GoalKeeperr>()) gk->state = GoalKeeperr::GoalKeeper_State::SAQUE_PUERTA;

  setAll(players, PS::GO_ORIGIN);
  setAll(oponents, PS::GO_ORIGIN);
  ball->owner.reset();
  playClip(keeper, "walk_back");
  state = S::SAQUE_PUERTA_CARRERILLA;
}

void CoreGame::Update_SAQUE_PUERTA_CARRERILLA() {
  GameObject* keeper = goalKeeper.get();
  if (!keeper) {
    backToPlay(*this);
    return;
  }
  moveAlongFacing(keeper, -pitch::Time::deltaTime());
  if (clipPlaying(keeper, "walk_back")) return;
  playClip(keeper, "shoot");
  state = S::SAQUE_PUERTA_SACANDO;
}

void CoreGame::Update_SAQUE_PUERTA_SACANDO() {
  GameObject* keeper = goalKeeper.get();
  football::Ball* ball = Ball.get();
  if (!keeper || !ball) {
    backToPlay(*this);
    return;
  }
  moveAlongFacing(keeper, pitch::Time::deltaTime());
  pitch::Rigidbody* body = ball->body();
  if (clipTime(keeper, "shoot") >= kGoalKickAt && body && body->isKinematic) {
    football::setKinematic(body, false);
    const float power = pitch::random::range(5000.0f, 12000.0f);
    body->addForce(keeper->transform()->forward() * power + kGoalKickLift, pitch::ForceMode::Force);
  }
  if (clipPlaying(keeper, "shoot")) return;
  if (auto* gk = keeper->getComponent<GoalKeeperr>()) gk->state = GoalKeeperr::GoalKeeper_State::GO_ORIGIN_GOALKEEPER;
  football::setKinematic(body, false);
  whoLastTouched.reset();
  state = S::PLAYING;
}

}  // namespace football
