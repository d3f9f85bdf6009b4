/*
 * Runs the match as a state machine: each frame counts a shared delay down and, once it is below
 * zero, plays one step for the current state. A goal passes through celebration, a pause, the
 * hand-over of the ball to a keeper and the return of the players before play resumes. Set pieces
 * are handed to the restart functions. During play the match clock first starts the closing sound
 * and later ends the match, which stores the score, shows the result and leaves the closing
 * sequence to a routine that runs over several seconds.
 */
#include "football/CoreGame.h"

#include <iterator>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Settings.h"
#include "football/Ball.h"
#include "football/GoalKeeperr.h"
#include "football/MatchCommon.h"
#include "football/ScorerTimeHUD.h"
#include "kit/Advertising.h"
#include "kit/CupPath.h"

namespace football {

using namespace pitch;

namespace {

using S = CoreGame::InGameState;

void show(const Ref<GameObject>& go, bool visible) {
  if (go) go->setActive(visible);
}

// A keeper object without its component (a stand-in) is simply left alone.
void restKeeper(CoreGame& core, const Ref<GameObject>& keeper) {
  // This is called on every frame of the goal pause, so a keeper skipped in mid-dive is put to
  // rest on a later frame, once his clip has ended.
  if (!keeper || core.CheckIfGKisFlying(keeper.get())) return;
  if (auto* gk = keeper->getComponent<GoalKeeperr>()) gk->state = GoalKeeperr::GoalKeeper_State::RESTING;
}

// The keeper takes the ball at its own spot: a keeper left standing behind its line after a
// dive or a run-up would otherwise carry the ball into its own goal at once, again and again.
void giveBallToKeeper(CoreGame& core, const Ref<GameObject>& keeper) {
  if (!core.Ball || !keeper) return;
  if (auto* gk = keeper->getComponent<GoalKeeperr>()) keeper->transform()->setPosition(gk->initial_Position);
  core.Ball->owner = keeper;
  // A kinematic ball is not moved by forces or gravity, so it stays with the keeper until
  // something makes it dynamic again.
  if (Rigidbody* body = core.Ball->body()) football::setKinematic(body, true);
  if (auto* anim = keeper->getComponent<Animation>()) anim->play("gk_throw_up");
  if (auto* gk = keeper->getComponent<GoalKeeperr>()) gk->state = GoalKeeperr::GoalKeeper_State::PASS_HAND;
}

// Rows are found by the numeric value of the level, so their order must follow the enum's.
constexpr CoreGame::DifficultyRow kDifficulty[] = {
    {2, 2, 2, 1},        // EASY
    {5, 4.5f, 3, 2},     // MEDIUM
    {6, 5.5f, 4, 1.1f},  // HARD
};
constexpr CoreGame::DifficultyRow kNoDifficulty{};

}  // namespace

const CoreGame::DifficultyRow& CoreGame::difficultyRow(LevelOfDifficulty level) {
  // A negative level turns into a huge unsigned number here, so the one comparison below catches
  // values on both sides of the range.
  const auto i = static_cast<size_t>(level);
  return i < std::size(kDifficulty) ? kDifficulty[i] : kNoDifficulty;
}

bool CoreGame::CheckIfGKisFlying(GoalKeeperr* gk) { return gk && CheckIfGKisFlying(gk->gameObject()); }

// A keeper without an animation component counts as not diving, so callers treat him as free to be
// given a new state.
bool CoreGame::CheckIfGKisFlying(GameObject* keeper) {
  if (!keeper) return false;
  auto* anim = keeper->getComponent<Animation>();
  if (!anim) return false;
  return anim->isPlaying("gk_clear_right_up") || anim->isPlaying("gk_clear_right_down") ||
         anim->isPlaying("gk_clear_left_up") || anim->isPlaying("gk_clear_left_down");
}

void CoreGame::awake() { SetupAwake(); }

void CoreGame::start() { SetupStart(); }

void CoreGame::update() {
  // The delay keeps falling after it has run out, so whoever wants a pause must set it, not add to
  // it. Exactly 0 still waits: a delay of 2 with frames of half a second reads 1.5, 1, 0.5, 0 and
  // then -0.5, and the state acts on that fifth frame.
  timeToChangeState -= Time::deltaTime();
  if (timeToChangeState >= 0) return;

  switch (state) {
    // Nothing in this handler leaves these three states; another component has to write the next
    // one.
    case S::CAMERA_SHOW:
    case S::TRAINING:
    case S::TRAINING_FINISH:
      break;
    case S::PLAYING:
      updatePlaying();
      break;
    case S::PREPARE_TO_KICK_OFF:
      updatePrepareToKickOff();
      break;
    case S::KICK_OFF:
      updateKickOff();
      break;
    case S::PRE_GOAL:
      updatePreGoal();
      break;
    case S::GOAL:
      updateGoal();
      break;
    case S::SAQUE_BANDA:
      Update_SAQUE_BANDA();
      break;
    case S::CORNER:
      Update_CORNER();
      break;
    // The corner step can also choose this state when the ball turns out to be a goal kick. The
    // delay has already run out by then, so the set-up follows on the next frame.
    case S::SAQUE_PUERTA:
      Update_SAQUE_PUERTA();
      break;
    // These later states share one table of steps. A new one needs a case here and a row in that
    // table, since a state without a row does nothing.
    case S::SAQUE_BANDA_APUNTANDO:
    case S::SAQUE_BANDA_SACANDO:
    case S::SAQUE_BANDA_SACADO:
    case S::CORNER_APUNTANDO:
    case S::CORNER_SACANDO:
    case S::CORNER_SACANDO_2:
    case S::CORNER_SACADO:
    case S::SAQUE_PUERTA_CARRERILLA:
    case S::SAQUE_PUERTA_SACANDO:
      updateSetPiece();
      break;
  }
}

void CoreGame::updatePlaying() {
  const int minutes = scorerTime ? scorerTime->minutes : 0;
  // The flag lets the sound start once, on the first playing frame with the clock at 51 or more;
  // without it a new routine would start every frame.
  if (minutes > 50 && !playedFinalSound) {
    playedFinalSound = true;
    startRoutine(PlayFinalSound());
  }
  // The state stays at playing after the whistle, so this flag is what keeps the match from being
  // ended again on each later frame.
  if (end) return;
  // The clock is read only during play: if it reaches 61 during a corner or a goal celebration,
  // the whistle waits until play resumes.
  if (!scorerTime || minutes < 61 || bFirstHalf != 0) return;
  finalWhistle();
}

void CoreGame::finalWhistle() {
  Settings::setInt("ScoreLocal", score_local);
  Settings::setInt("ScoreVisit", score_visiting);
  // The closing sound was set to loop on this same source; with the loop off it plays to the end
  // of its clip and then falls silent.
  if (auto* source = getComponent<AudioSource>()) source->loop = false;
  end = true;
  show(scorerPanel, false);
  // The sticks are looked up by name here, which replaces whatever the field referred to before.
  DualJoystick = world().find("DualJoysticks");
  show(DualJoystick, false);
  startRoutine(wingame1());

  if (score_local > score_visiting) {
    show(winaudio, true);
    show(Youwin, true);
    if (kit::CupPath::cup)
      show(normalButtons, false);
    else
      show(nextButton, false);
    // A cup win has so far hidden only the normal buttons, so the next button is hidden here as
    // well: after the final there is no further match to go on to.
    if (kit::CupPath::atFinal()) {
      show(againButton, false);
      show(nextButton, false);
      show(congratsMessage, true);
    }
  } else if (score_local < score_visiting) {
    show(Youlose, true);
    show(nextButton, false);
  } else {
    log::debug("Draw ");
    show(DrawPanel, true);
  }
}

// Sets each side's mood from the local scoring flag alone. The flags are not cleared here, because
// the kick-off preparation still needs them to choose the keeper. List entries without a player
// component are skipped.
void CoreGame::updatePreGoal() {
  auto celebrate = [](const std::vector<Ref<GameObject>>& side, bool won) {
    for (const Ref<GameObject>& go : side) {
      Player* p = go ? go->getComponent<Player>() : nullptr;
      if (!p) continue;
      if (auto* anim = go->getComponent<Animation>()) anim->play("rest");
      p->state = won ? Player::Player_State::CELEBRATION : Player::Player_State::SAD;
    }
  };
  celebrate(players, scoredbylocal);
  celebrate(oponents, !scoredbylocal);
  state = S::GOAL;
}

void CoreGame::updateGoal() {
  restKeeper(*this, GoalKeeper_Opponent);
  restKeeper(*this, goalkeeper);
  // This second timer runs only in the goal state, after the shared delay is over, so the two
  // pauses add up. It is set back to 4 seconds for the next goal.
  timeToKickOff -= Time::deltaTime();
  if (timeToKickOff < 0) {
    timeToKickOff = 4;
    state = S::PREPARE_TO_KICK_OFF;
  }
}

void CoreGame::updatePrepareToKickOff() {
  if (Ball) {
    const Vec3 ballPos = Ball->transform()->position();
    for (const auto* side : {&players, &oponents})
      for (const Ref<GameObject>& go : *side)
        if (go && go->getComponent<Player>()) football::faceHorizontally(go->transform(), ballPos);
  }
  // The side that conceded restarts: after a visiting goal the local keeper gets the ball, after a
  // local goal the opposing one.
  if (scoredbyvisiting) giveBallToKeeper(*this, goalkeeper);
  if (scoredbylocal) giveBallToKeeper(*this, GoalKeeper_Opponent);
  // Both flags are cleared only after the choice above, so that the next goal starts with neither
  // set.
  scoredbylocal = false;
  scoredbyvisiting = false;
  state = S::KICK_OFF;
}

// Sends the outfield players back to their starting places and replaces the celebrating or sad
// state with automatic movement. It moves no keeper on its own account; the one who restarts was
// placed a step earlier.
void CoreGame::updateKickOff() {
  for (const auto* side : {&players, &oponents}) {
    for (const Ref<GameObject>& go : *side) {
      Player* p = go ? go->getComponent<Player>() : nullptr;
      if (!p) continue;
      p->state = Player::Player_State::MOVE_AUTOMATIC;
      go->transform()->setPosition(p->initialPosition);
    }
  }
  state = S::PLAYING;
}

Routine CoreGame::PlayFinalSound() {
  if (auto* source = getComponent<AudioSource>()) {
    source->clip = finalSound;
    // Looping carries the sound from minute 51 up to the final whistle, however long the clip is.
    source->loop = true;
    source->play();
  }
  co_await WaitSeconds{100};
}

// Plays the closing sequence beside the per-frame handler: a celebration object for three seconds,
// then the advertisement behind a loading overlay, then the completion panel. Every object is
// checked before use, so a scene may lack some of them.
Routine CoreGame::wingame1() {
  co_await WaitSeconds{1};
  if (score_local > score_visiting)
    show(celebratingMY, true);
  else
    show(celebratingEnemy, true);
  co_await WaitSeconds{3};

  if (celebratingMY) world().destroy(celebratingMY.get());
  if (celebratingEnemy) world().destroy(celebratingEnemy.get());
  Ref<GameObject> overlay = world().find("loadingads");
  if (overlay) {
    overlay->transform()->setLocalScale(Vec3::one());
    kit::ads::requestCompleteInterstitial();
  }
  fifaaudio = world().find("fifaaudio");
  show(fifaaudio, false);
  co_await WaitSeconds{0.5f};

  // The marker limits this request to one per match record; it comes after 4.5 seconds of waits.
  if (a == 0) {
    kit::ads::showEngineAdvertisementIfReady();
    kit::ads::requestCompleteInterstitial();
    a = 1;
  }
  co_await WaitSeconds{0.2f};
  co_await WaitSeconds{0.2f};

  if (overlay) {
    overlay->transform()->setLocalScale(Vec3::zero());
    overlay->setActive(false);
  }
  completepanel = world().find("complete");
  if (completepanel) completepanel->transform()->setLocalScale(Vec3::one());
  // The volume is cut at the listener, not at one source, and this routine leaves it at 0 when it
  // ends.
  AudioListener::setVolume(0);
  if (overlay) overlay->transform()->setLocalScale(Vec3::zero());
  co_await WaitSeconds{3};
}

// Fields are registered under their exact member names, and case matters: goalkeeper and
// goalKeeper are two separate entries. The statistics reference is not registered, so it cannot be
// reached through this table.
void CoreGame::reflect([[maybe_unused]] pitch::TypeBuilder<CoreGame>& t) {
  t.field("a", &CoreGame::a);
  t.field("end", &CoreGame::end);
  t.field("DrawPanel", &CoreGame::DrawPanel);
  t.field("saque_porteria", &CoreGame::saque_porteria);
  t.field("cornerTrigger", &CoreGame::cornerTrigger);
  t.field("cornerSource", &CoreGame::cornerSource);
  t.field("nextButton", &CoreGame::nextButton);
  t.field("againButton", &CoreGame::againButton);
  t.field("congratsMessage", &CoreGame::congratsMessage);
  t.field("normalButtons", &CoreGame::normalButtons);
  t.field("Youwin", &CoreGame::Youwin);
  t.field("Youlose", &CoreGame::Youlose);
  t.field("completepanel", &CoreGame::completepanel);
  t.field("fifaaudio", &CoreGame::fifaaudio);
  t.field("winaudio", &CoreGame::winaudio);
  t.field("DualJoystick", &CoreGame::DualJoystick);
  t.field("scorerPanel", &CoreGame::scorerPanel);
  t.field("timeToSaqueOponent", &CoreGame::timeToSaqueOponent);
  t.field("playersLocal", &CoreGame::playersLocal);
  t.field("playersVisit", &CoreGame::playersVisit);
  t.field("scoredbylocal", &CoreGame::scoredbylocal);
  t.field("scoredbyvisiting", &CoreGame::scoredbyvisiting);
  t.field("state", &CoreGame::state);
  t.field("players", &CoreGame::players);
  t.field("oponents", &CoreGame::oponents);
  t.field("goalkeeper", &CoreGame::goalkeeper);
  t.field("GoalKeeper_Opponent", &CoreGame::GoalKeeper_Opponent);
  t.field("lastTouched", &CoreGame::lastTouched);
  t.field("timeToChangeState", &CoreGame::timeToChangeState);
  t.field("Ball", &CoreGame::Ball);
  t.field("center", &CoreGame::center);
  t.field("whoLastTouched", &CoreGame::whoLastTouched);
  t.field("candidateTosaqueBanda", &CoreGame::candidateTosaqueBanda);
  t.field("postionBanda", &CoreGame::postionBanda);
  t.field("target_saque_banda", &CoreGame::target_saque_banda);
  t.field("areaCorner", &CoreGame::areaCorner);
  t.field("goalKeeper", &CoreGame::goalKeeper);
  t.field("timeToKickOff", &CoreGame::timeToKickOff);
  t.field("score_local", &CoreGame::score_local);
  t.field("score_visiting", &CoreGame::score_visiting);
  t.field("scorerTime", &CoreGame::scorerTime);
  t.field("bFirstHalf", &CoreGame::bFirstHalf);
  t.field("kindCompetition", &CoreGame::kindCompetition);
  t.field("spriteShieldLocal", &CoreGame::spriteShieldLocal);
  t.field("spriteShieldVisit", &CoreGame::spriteShieldVisit);
  t.field("finalSound", &CoreGame::finalSound);
  t.field("playedFinalSound", &CoreGame::playedFinalSound);
  t.field("difficulty", &CoreGame::difficulty);
  t.field("colorsTeamLocal", &CoreGame::colorsTeamLocal);
  t.field("colorsTeamVisit", &CoreGame::colorsTeamVisit);
  t.field("celebratingMY", &CoreGame::celebratingMY);
  t.field("celebratingEnemy", &CoreGame::celebratingEnemy);
  t.field("scorer", &CoreGame::scorer);
  t.field("ballOutOfPlay", &CoreGame::ballOutOfPlay);
  // The two routines are also registered as handlers, besides being started directly from the code
  // above.
  t.handler("PlayFinalSound", &CoreGame::PlayFinalSound);
  t.handler("wingame1", &CoreGame::wingame1);
  t.handler("finishShieldTween", &CoreGame::finishShieldTween);
}

}  // namespace football
