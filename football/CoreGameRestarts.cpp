// The controller's restart sequences: throw-in (8 to 11), corner (12 to 16) and goal kick (17 to
// 19), each a short script the per-frame handler plays once the two-second delay after the ball
// left the field has run out. After its set-up every set piece is the same few steps, told apart
// by one row of data: the taker waits, may walk back for a run-up, strikes the ball at a fixed
// point of a clip, and is released into play. The user's throw-ins and corners wait for the pass button; the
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

namespace football {

using pitch::GameObject;
using pitch::Ref;
using pitch::Vec3;
using S = CoreGame::InGameState;
using PS = Player::Player_State;

namespace {

constexpr float kMaxTakerDistance = 1000;
constexpr float kComputerWaitsUntil = 0.9f;  // `timeToSaqueOponent` below this lets the computer go
constexpr float kTakerTurnPerStick = 10;     // degrees per unit of stick at set-up
constexpr float kTakerHold = 0.5f;           // seconds a taker stays out of the ball's reach after playing it

Player* playerOf(const Ref<GameObject>& go) { return go ? go->getComponent<Player>() : nullptr; }

pitch::Animation* animOf(GameObject* go) { return go ? go->getComponent<pitch::Animation>() : nullptr; }

void playClip(GameObject* go, const char* clip) {
  if (pitch::Animation* a = animOf(go)) a->play(clip);
}

bool clipPlaying(GameObject* go, const char* clip) {
  pitch::Animation* a = animOf(go);
  return a && a->isPlaying(clip);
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
  return sphere->radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

float bodyRadius(GameObject* taker) {
  auto* capsule = taker->getComponent<pitch::CapsuleCollider>();
  return capsule ? capsule->radius() : 0;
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

// ---- the set pieces as data ------------------------------------------------------------------

// The computer takes a throw-in when a local outfield player touched last; for a corner a keeper
// counts for his side (see cornerSideOf).
bool computerThrows(const GameObject* lastToucher) { return lastToucher && lastToucher->compareTag("PlayerTeam1"); }
bool computerCorners(const GameObject* lastToucher) { return football::cornerSideOf(lastToucher) == "PlayerTeam1"; }

struct SetPiece {
  // The taker: an outfield player (`candidateTosaqueBanda`) or the goal-kick keeper (`goalKeeper`).
  bool outfieldTaker;
  // Set-up and waiting, outfield takers only.
  PS takerState;                             // held while he waits
  bool (*computerTakes)(const GameObject*);  // by the last toucher
  bool atTheLine;                            // taker and ball stay where the ball left, the ball at his foot
  bool behindTheBall;                        // the taker steps back to just behind the ball at set-up
  const char* setUpClip;                     // played at set-up ...
  float setUpHoldAt;                         // ... and held still at this clip time (negative: plays on)
  const char* localGo;                       // the user's taker plays this on the press (nullptr: nothing)
  bool computerStopsFirst;                   // the computer's taker stops every clip before his go clip
  const char* computerGo;                    // and plays this when his wait is over (nullptr: nothing)
  float computerReload;                      // `timeToSaqueOponent` after the computer's wait
  // The strike.
  const char* strikeClip;
  float strikeAt;            // normalised clip time
  float strikeSpeed;         // the clip's speed during the strike (0: as it is) ...
  float playerSpeed;         // ... and after it (0: as it is)
  float powerMin, powerMax;  // force along the taker's facing, drawn when they differ
  float lift;                // upward force
  float walk;                // the taker moves along his facing, units per second, while striking
};

constexpr SetPiece kThrowIn{.outfieldTaker = true,
                            .takerState = PS::SAQUE_BANDA,
                            .computerTakes = computerThrows,
                            .atTheLine = true,
                            .behindTheBall = false,
                            .setUpClip = "pass",
                            .setUpHoldAt = 0.1f,  // the wind-up
                            .localGo = "pass",
                            .computerStopsFirst = true,
                            .computerGo = "pass",
                            .computerReload = 2,
                            .strikeClip = "pass",
                            .strikeAt = 0.2f,
                            .strikeSpeed = 1,
                            .playerSpeed = 2,  // the players' own speed of "pass"
                            .powerMin = 4000,
                            .powerMax = 4000,
                            .lift = 1300,
                            .walk = 0};
constexpr SetPiece kCorner{.outfieldTaker = true,
                           .takerState = PS::SAQUE_CORNER,
                           .computerTakes = computerCorners,
                           .atTheLine = false,
                           .behindTheBall = true,
                           .setUpClip = "rest",
                           .setUpHoldAt = -1,
                           .localGo = "walk_back",
                           .computerStopsFirst = false,
                           .computerGo = nullptr,
                           .computerReload = 0.1f,
                           .strikeClip = "shoot",
                           .strikeAt = 0.3f,
                           .strikeSpeed = 0,
                           .playerSpeed = 0,
                           .powerMin = 7000,
                           .powerMax = 7000,
                           .lift = 3300,
                           .walk = 0};
constexpr SetPiece kGoalKick{.outfieldTaker = false,
                             .takerState = PS::RESTING,
                             .computerTakes = nullptr,
                             .atTheLine = false,
                             .behindTheBall = false,
                             .setUpClip = nullptr,
                             .setUpHoldAt = -1,
                             .localGo = nullptr,
                             .computerStopsFirst = false,
                             .computerGo = nullptr,
                             .computerReload = 0,
                             .strikeClip = "shoot",
                             .strikeAt = 0.5f,
                             .strikeSpeed = 0,
                             .playerSpeed = 0,
                             .powerMin = 5000,
                             .powerMax = 12000,
                             .lift = 3000,
                             .walk = 1};  // the keeper runs into his kick

constexpr const char* kRunUpClip = "walk_back";

enum class Step { Aim, RunUp, Strike, Release };

// Every state of a set piece after its set-up, the step it plays and the state that follows;
// a strike followed by PLAYING releases the taker in the same frame.
struct StepOf {
  S state;
  const SetPiece* piece;
  Step step;
  S next;
};
constexpr StepOf kSteps[] = {
    {S::SAQUE_BANDA_APUNTANDO, &kThrowIn, Step::Aim, S::SAQUE_BANDA_SACANDO},
    {S::SAQUE_BANDA_SACANDO, &kThrowIn, Step::Strike, S::SAQUE_BANDA_SACADO},
    {S::SAQUE_BANDA_SACADO, &kThrowIn, Step::Release, S::PLAYING},
    {S::CORNER_APUNTANDO, &kCorner, Step::Aim, S::CORNER_SACANDO},
    {S::CORNER_SACANDO, &kCorner, Step::RunUp, S::CORNER_SACANDO_2},
    {S::CORNER_SACANDO_2, &kCorner, Step::Strike, S::CORNER_SACADO},
    {S::CORNER_SACADO, &kCorner, Step::Release, S::PLAYING},
    {S::SAQUE_PUERTA_CARRERILLA, &kGoalKick, Step::RunUp, S::SAQUE_PUERTA_SACANDO},
    {S::SAQUE_PUERTA_SACANDO, &kGoalKick, Step::Strike, S::PLAYING},
};

GameObject* takerOf(CoreGame& game, const SetPiece& piece) {
  return piece.outfieldTaker ? game.candidateTosaqueBanda.get() : game.goalKeeper.get();
}

// No taker to be found (an empty side): the ball is simply put back into play where it left.
void restartWithoutTaker(CoreGame& game, Vec3 spot) {
  if (football::Ball* ball = game.Ball.get()) {
    football::setKinematic(ball->body(), false);
    ball->transform()->setPosition(spot);
  }
  game.whoLastTouched.reset();
  game.ballOutOfPlay = false;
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

// Back to play: the taker runs free (an outfield taker to his automatic positioning, a keeper
// home) and the ball is loose whatever became of the kick.
void release(CoreGame& game, const SetPiece& piece) {
  if (GameObject* taker = takerOf(game, piece)) {
    if (Player* p = taker->getComponent<Player>(); p && piece.outfieldTaker) p->state = PS::MOVE_AUTOMATIC;
    if (auto* gk = taker->getComponent<GoalKeeperr>(); gk && !piece.outfieldTaker)
      gk->state = GoalKeeperr::GoalKeeper_State::GO_ORIGIN_GOALKEEPER;
  }
  if (football::Ball* ball = game.Ball.get()) football::setKinematic(ball->body(), false);
  game.whoLastTouched.reset();
  game.ballOutOfPlay = false;
  game.state = S::PLAYING;
}

void takeLastToucher(CoreGame& game) {
  if (!game.whoLastTouched) game.whoLastTouched = game.lastTouched;
}

// The set-up an outfield taker's set piece shares once the others are placed: the taker nearest
// the ball of the side that restarts goes to `spot`, turns to aim, holds his state and keeps off
// the ball, which goes to his foot or to the spot. Nullptr when the side has nobody to take it.
GameObject* setUpTaker(CoreGame& game, const SetPiece& piece, bool computer, Vec3 spot) {
  football::Ball& ball = *game.Ball;
  GameObject* taker = game.SearchPlayerNearBall(computer ? game.oponents : game.players);
  game.candidateTosaqueBanda = taker;
  if (!taker) {
    restartWithoutTaker(game, spot);
    return nullptr;
  }
  placeFlat(taker, spot);
  aimTaker(game, taker, computer);
  if (piece.behindTheBall) moveAlongFacing(taker, -(bodyRadius(taker) + ballRadius(ball) + 0.02f));
  if (Player* p = taker->getComponent<Player>()) p->state = piece.takerState;
  keepTakerOffBall(taker);
  football::setKinematic(ball.body(), true);
  ball.transform()->setPosition(piece.atTheLine ? throwInSpot(ball, taker) : spot);
  // The waiting taker turns toward this aim point; starting it straight ahead keeps the facing
  // chosen here rather than the last throw-in's.
  game.target_saque_banda = taker->transform()->position() + taker->transform()->forward();
  if (pitch::Animation* clips = animOf(taker)) {
    clips->play(piece.setUpClip);
    if (pitch::AnimationState* s = piece.setUpHoldAt >= 0 ? clips->state(piece.setUpClip) : nullptr) {
      s->time = piece.setUpHoldAt;
      s->speed = 0;
    }
  }
  return taker;
}

// The taker waits: the user's for the pass button (the stick moves his aim), the computer's until
// `timeToSaqueOponent` has run down. True when he goes.
bool aim(CoreGame& game, const SetPiece& piece, GameObject* taker) {
  football::Ball& ball = *game.Ball;
  if (piece.atTheLine) placeFlat(taker, game.postionBanda);
  football::faceHorizontally(taker->transform(), game.target_saque_banda);
  if (Player* p = taker->getComponent<Player>()) p->state = piece.takerState;
  keepTakerOffBall(taker);
  football::setKinematic(ball.body(), true);
  if (piece.atTheLine) ball.transform()->setPosition(throwInSpot(ball, taker));  // the ball turns with his aim

  if (!piece.computerTakes(game.whoLastTouched.get())) {
    game.target_saque_banda += Vec3{0, 0, ball.fHorizontal / 10};
    if (!takePassPress(ball)) return false;
    if (piece.localGo) playClip(taker, piece.localGo);
    return true;
  }
  game.timeToSaqueOponent -= pitch::Time::deltaTime();
  if (game.timeToSaqueOponent >= kComputerWaitsUntil) return false;
  if (pitch::Animation* clips = animOf(taker); clips && piece.computerStopsFirst) clips->stop();
  game.timeToSaqueOponent = piece.computerReload;
  football::setKinematic(ball.body(), true);
  if (piece.computerGo) playClip(taker, piece.computerGo);
  return true;
}

// The run-up: the taker walks backwards while "walk_back" plays, then starts his strike clip.
bool runUp(const SetPiece& piece, GameObject* taker) {
  keepTakerOffBall(taker);
  moveAlongFacing(taker, -pitch::Time::deltaTime());
  if (clipPlaying(taker, kRunUpClip)) return false;
  playClip(taker, piece.strikeClip);
  return true;
}

// The strike: at its clip time the still-held ball is let go and kicked or thrown. True once the
// clip has ended.
bool strike(CoreGame& game, const SetPiece& piece, GameObject* taker, football::Ball& ball) {
  keepTakerOffBall(taker);
  if (piece.walk != 0) moveAlongFacing(taker, piece.walk * pitch::Time::deltaTime());
  pitch::Animation* clips = animOf(taker);
  pitch::AnimationState* clip = clips ? clips->state(piece.strikeClip) : nullptr;
  if (clip && piece.strikeSpeed > 0) clip->speed = piece.strikeSpeed;
  pitch::Rigidbody* body = ball.body();
  // A slow frame can carry a short clip from before its strike to its end in one step: the ball
  // is then struck as the clip ends, never left held.
  const bool due = clip && (clip->normalizedTime() >= piece.strikeAt || !clipPlaying(taker, piece.strikeClip));
  if (due && body && body->isKinematic()) {
    football::setKinematic(body, false);
    game.ballOutOfPlay = false;  // in play again from the moment it is struck
    const float power =
        piece.powerMin == piece.powerMax ? piece.powerMin : pitch::random::range(piece.powerMin, piece.powerMax);
    body->addForce(taker->transform()->forward() * power + Vec3{0, piece.lift, 0}, pitch::ForceMode::Force);
  }
  if (clipPlaying(taker, piece.strikeClip)) return false;
  if (clip && piece.playerSpeed > 0) clip->speed = piece.playerSpeed;
  return true;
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

// ---- set-ups ---------------------------------------------------------------------------------

void CoreGame::Update_SAQUE_BANDA() {
  takeLastToucher(*this);
  setAll(players, PS::RESTING);
  setAll(oponents, PS::RESTING);
  if (!Ball) {
    state = S::PLAYING;
    return;
  }
  Ball->owner.reset();
  if (setUpTaker(*this, kThrowIn, kThrowIn.computerTakes(whoLastTouched.get()), postionBanda))
    state = S::SAQUE_BANDA_APUNTANDO;
}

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
  if (!Ball) {
    state = S::PLAYING;
    return;
  }
  Ball->owner.reset();

  const bool computer = kCorner.computerTakes(whoLastTouched.get());
  PutPlayersInCornerArea(computer ? players : oponents, Player::TypePlayer::DEFENDER);
  PutPlayersInCornerArea(computer ? oponents : players, Player::TypePlayer::ATTACKER);
  const Vec3 spot = cornerSource ? cornerSource->position() : Ball->transform()->position();
  if (setUpTaker(*this, kCorner, computer, spot)) state = S::CORNER_APUNTANDO;
}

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
  playClip(keeper, kRunUpClip);
  state = S::SAQUE_PUERTA_CARRERILLA;
}

// ---- the steps after set-up ------------------------------------------------------------------

void CoreGame::updateSetPiece() {
  const StepOf* row = nullptr;
  for (const StepOf& s : kSteps)
    if (s.state == state) row = &s;
  if (!row) return;
  const SetPiece& piece = *row->piece;
  GameObject* taker = takerOf(*this, piece);
  football::Ball* ball = Ball.get();
  // A sequence that lost its taker or its ball on the way goes back to play with the ball loose.
  if (!taker || (!ball && row->step != Step::RunUp)) {
    release(*this, piece);
    return;
  }
  switch (row->step) {
    case Step::Aim:
      if (aim(*this, piece, taker)) state = row->next;
      break;
    case Step::RunUp:
      if (runUp(piece, taker)) state = row->next;
      break;
    case Step::Strike:
      if (!strike(*this, piece, taker, *ball)) break;
      if (row->next == S::PLAYING)
        release(*this, piece);
      else
        state = row->next;
      break;
    case Step::Release:
      release(*this, piece);
      break;
  }
}

}  // namespace football
