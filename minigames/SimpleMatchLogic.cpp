/*
 * Runs the shoot-out from one class-wide kick count: even counts are the player's kicks, odd ones
 * the computer's, and half the count is the turn. The goal judge's verdict reaches
 * EventShootFinish(), which scores, paints the indicator and advances the count. Two seconds later
 * NextTurn() either resets the pitch and swaps keeper and camera or, after the last turn, calls
 * Finalize() to show the result and pay a win. start() picks the count up again after a reload, so
 * what must survive one belongs in the class-wide values.
 */
#include "minigames/SimpleMatchLogic.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/Advertising.h"
#include "kit/CupPath.h"
#include "kit/Translator.h"
#include "minigames/My_ballkick.h"
#include "minigames/Second_cam.h"
#include "minigames/penalty/PenaltyKit.h"

namespace minigames {

using namespace minigames::penalty;

namespace {

const pitch::Color kWhite = pitch::Color::white();
const pitch::Color kGreen{0.18f, 0.8f, 0.25f, 1};
const pitch::Color kRed{0.9f, 0.16f, 0.16f, 1};

void setText(const pitch::Ref<pitch::ui::Text>& label, int value) {
  if (pitch::ui::Text* t = label.get()) t->text = std::to_string(value);
}

}  // namespace

void SimpleMatchLogic::reflect(pitch::TypeBuilder<SimpleMatchLogic>& t) {
  t.field("textCountGoalMe", &SimpleMatchLogic::textCountGoalMe);
  t.field("textCountGoalAI", &SimpleMatchLogic::textCountGoalAI);
  t.field("textLevelShootAI", &SimpleMatchLogic::textLevelShootAI);
  t.field("textCountTurn", &SimpleMatchLogic::textCountTurn);
  t.field("textResult", &SimpleMatchLogic::textResult);
  t.field("panelResult", &SimpleMatchLogic::panelResult);
  t.field("maxTurn", &SimpleMatchLogic::maxTurn);
  t.field("_curveLevel", &SimpleMatchLogic::_curveLevel);
  t.field("_difficultyShootLevel", &SimpleMatchLogic::_difficultyShootLevel);
  t.field("mycircles", &SimpleMatchLogic::mycircles);
  t.field("EnemyCircles", &SimpleMatchLogic::EnemyCircles);
  t.field("_curveLevels", &SimpleMatchLogic::_curveLevels);
  t.field("_difficultyShootLevels", &SimpleMatchLogic::_difficultyShootLevels);
  t.field("_countGoalMe", &SimpleMatchLogic::_countGoalMe);
  t.field("_countGoalAI", &SimpleMatchLogic::_countGoalAI);
  t.handler("NextTurn", &SimpleMatchLogic::NextTurn);
  t.handler("Reset", &SimpleMatchLogic::Reset);
  t.handler("Finalize", &SimpleMatchLogic::Finalize);
  t.handler("DoShootAI", &SimpleMatchLogic::DoShootAI);
  t.handler("OnChange_ShootAILevel", &SimpleMatchLogic::OnChange_ShootAILevel);
  t.handler("OnClick_RestartGame", &SimpleMatchLogic::OnClick_RestartGame);
  t.handler("OnClick_Menu", &SimpleMatchLogic::OnClick_Menu);
}

// Truncates three times the value: 0.5 gives 1.5 and so level 1, and level 3 needs a full 1.
int SimpleMatchLogic::levelFor(float val) {
  return pitch::math::clamp(static_cast<int>(pitch::math::lerp(0.0f, 3.0f, val)), 0, 3);
}

// The label takes the class-wide MyGoal, not v, so a caller that changes MyGoal afterwards must
// call showScores().
void SimpleMatchLogic::setCountGoalMe(int v) {
  _countGoalMe = v;
  setText(textCountGoalMe, MyGoal);
}

void SimpleMatchLogic::setCountGoalAi(int v) {
  _countGoalAI = v;
  setText(textCountGoalAI, AiGoal);
}

void SimpleMatchLogic::showScores() {
  setText(textCountGoalAI, AiGoal);
  setText(textCountGoalMe, MyGoal);
}

// Prefers the image's material, whose colour outlives a reload, to the image's own colour; a
// missing object or image is skipped.
void SimpleMatchLogic::paint(const pitch::Ref<pitch::GameObject>& indicator, pitch::Color c) {
  pitch::GameObject* go = indicator.get();
  auto* image = go ? go->getComponent<pitch::ui::Image>() : nullptr;
  if (!image) return;
  if (image->material)
    image->material->setColor(c);
  else
    image->color = c;
}

void SimpleMatchLogic::start() {
  pitch::AudioListener::setVolume(1);
  pitch::Time::setTimeScale(1);
  if (pitch::Time::targetFrameRate() != 60) pitch::Time::setTargetFrameRate(60);

  // Entering the scene: a shoot-out that already ended starts again from 0 : 0, and a fresh
  // scene never carries a flying display ball or a computer set-up from the scene it replaced.
  if (_count >= 2 * maxTurn) kit::Shootout::reset();
  My_ballkick::kick = false;
  // Left alone on an odd count, where the NextTurn() below sets up the computer's kick again.
  if (_count % 2 == 0) Second_cam::Secondcam = false;

  _curveLevel = _curveLevels.empty() ? 0 : _curveLevels[0];
  _difficultyShootLevel = _difficultyShootLevels.empty() ? 0 : _difficultyShootLevels[0];
  // The callback holds a bare this, so the id is kept for onDestroy() to withdraw it.
  if (GoalJudge* judge = GoalJudge::current())
    subscription_ = judge->subscribe([this](bool isGoal, Area area) { EventShootFinish(isGoal, area); });
  std::vector<PenaltyKeeper*> keepers;
  world().findObjectsOfType(keepers);
  for (PenaltyKeeper* k : keepers) k->setLevel(0);
  OnChange_ShootAILevel(0);
  showScores();
  // The materials can still hold the last shoot-out's colours, so a new one paints them white.
  if (_count == 0) {
    if (MyGoal == 0)
      for (const auto& c : mycircles) paint(c, kWhite);
    if (AiGoal == 0)
      for (const auto& c : EnemyCircles) paint(c, kWhite);
  } else {
    // The turn under way, rather than the label's scene text after a reload.
    setText(textCountTurn, _count / 2 + 1);
  }
  // Back in the middle of a turn the player left on the computer's kick: set it up again.
  if (_count % 2 == 1) NextTurn();
}

void SimpleMatchLogic::onDestroy() {
  if (GoalJudge* judge = GoalJudge::current()) judge->unsubscribe(subscription_);
}

void SimpleMatchLogic::OnChange_ShootAILevel(float val) {
  const int level = levelFor(val);
  setText(textLevelShootAI, level);
  // A level past the end of a list keeps that list's earlier value.
  if (static_cast<size_t>(level) < _curveLevels.size()) _curveLevel = _curveLevels[static_cast<size_t>(level)];
  if (static_cast<size_t>(level) < _difficultyShootLevels.size())
    _difficultyShootLevel = _difficultyShootLevels[static_cast<size_t>(level)];
}

// Takes the kick's own count, before it is advanced: 6 is the player's fourth kick, index 3 of
// mycircles, and 7 is the computer's fourth, index 3 of EnemyCircles.
void SimpleMatchLogic::paintTurn(bool isGoal, int count) {
  const auto& row = count % 2 == 0 ? mycircles : EnemyCircles;
  const size_t i = static_cast<size_t>(count / 2);
  if (i < row.size()) paint(row[i], isGoal ? kGreen : kRed);
}

void SimpleMatchLogic::EventShootFinish(bool isGoal, Area) {
  const int c = _count;
  // Ten kicks make a shoot-out; a ball that somehow follows them changes nothing.
  if (c >= 2 * maxTurn) return;
  if (isGoal) {
    if (c % 2 == 0) {
      setCountGoalMe(CountGoalMe() + 1);
      ++MyGoal;
    } else {
      setCountGoalAi(CountGoalAi() + 1);
      ++AiGoal;
    }
    // The setters above wrote the labels before the goal was added, so they are written again.
    showScores();
  }
  paintTurn(isGoal, c);
  pitch::log::info("kick {} ({}): {}, {} : {}", c + 1, c % 2 == 0 ? "you" : "computer", isGoal ? "goal" : "no goal",
                   MyGoal, AiGoal);
  ++_count;
  // The delayed call holds a Ref and checks it, since the scene can be reloaded or left within the
  // two seconds.
  DelayedCalls::call(gameObject(), 2.0f, [self = pitch::Ref<SimpleMatchLogic>(this)] {
    if (SimpleMatchLogic* s = self.get()) s->NextTurn();
  });
}

// Works from the count alone, so it also serves a restart and a return in mid-turn: with maxTurn
// at 5, a count of 3 gives turn 2 and a computer's kick, and 10 gives t = 5 and the end.
void SimpleMatchLogic::NextTurn() {
  const int t = _count / 2;
  if (t >= maxTurn) {
    Finalize();
    return;
  }
  setText(textCountTurn, t + 1);
  Reset();
  const bool computerKicks = _count % 2 == 1;
  if (KeeperMover* mover = KeeperMover::current()) mover->setComputerControl(!computerKicks);
  if (CameraSwitch* cams = CameraSwitch::current()) cams->setFront(!computerKicks);
}

void SimpleMatchLogic::Reset() {
  ShotController* shots = ShotController::current();
  if (shots) {
    // The computer's kick is set at the ball's present spot, so both kicks of a turn share it; the
    // player's kick asks for a random one.
    if (_count % 2 == 1)
      shots->resetAt(shots->ballX(), shots->ballZ());
    else
      shots->resetRandom();
  }
  // The wall stands on every second turn, counts 2, 3, 6 and 7 of ten. It comes after the ball's
  // reset because it is placed by the ball's position.
  if (FreeKickWall* wall = FreeKickWall::current()) {
    const bool on = (_count / 2) % 2 == 1;
    wall->setOn(on);
    if (on && shots) wall->place({shots->ballX(), 0, shots->ballZ()});
  }
  if (KeeperMover* mover = KeeperMover::current()) mover->reset();
  std::vector<PenaltyKeeper*> keepers;
  world().findObjectsOfType(keepers);
  for (PenaltyKeeper* k : keepers) k->reset();
  if (GoalJudge* judge = GoalJudge::current()) judge->reset();
  if (pitch::GameObject* cm = world().find("CameraManager"))
    if (auto* cams = cm->getComponent<ShotCameraManager>()) cams->reset();
  // Stops slow motion left from the last kick and enables it for the next, before the time scale
  // goes back to 1.
  if (SlowMotion* slow = SlowMotion::current()) {
    slow->active = false;
    slow->setEnabled(true);
  }
  pitch::Time::setTimeScale(1);
}

// Each call on a winning score pays and moves the cup path on, so it must run once per shoot-out:
// EventShootFinish() ignores kicks past the last, and a restart zeroes the score before it calls
// NextTurn().
void SimpleMatchLogic::Finalize() {
  kit::ads::requestCompleteInterstitial();
  pitch::ui::Text* result = textResult.get();
  std::string text, shown;
  if (MyGoal < AiGoal) {
    text = "You Lose";
    shown = "shootout.result.lost";
  } else if (MyGoal > AiGoal) {
    text = "You Won";
    shown = "shootout.result.won";
    // Both balances stay at the top of the int range rather than wrap round to below zero.
    pitch::Settings::setInt("coins", pitch::math::addSaturated(pitch::Settings::getInt("coins"), kReward));
    // The shop spends this balance.
    pitch::Settings::setInt("TotalCOins", pitch::math::addSaturated(pitch::Settings::getInt("TotalCOins"), kReward));
    ++kit::CupPath::stageIndex;
  } else {
    text = "Duel";
    shown = "shootout.result.duel";
  }
  pitch::log::info("shoot-out over: {} ({} : {})", text, MyGoal, AiGoal);
  if (result) result->text = kit::Translator::Text(shown);
  if (pitch::GameObject* panel = panelResult.get()) panel->setActive(true);
  if (result) result->setEnabled(true);
  kit::ads::requestCompleteInterstitial();
}

void SimpleMatchLogic::DoShootAI() {
  if (ComputerKicker* kicker = ComputerKicker::current())
    kicker->shoot(ShotSide::Either, _curveLevel, _difficultyShootLevel);
}

void SimpleMatchLogic::OnClick_RestartGame() {
  kit::ads::requestCompleteInterstitial();
  // A restart is a new shoot-out from 0 : 0: it must not pay the last one's reward again.
  kit::Shootout::reset();
  // These follow the reset because they write the class-wide score, now 0, to the labels.
  setCountGoalMe(0);
  setCountGoalAi(0);
  if (pitch::GameObject* panel = panelResult.get()) panel->setActive(false);
  // Drops a NextTurn() still waiting from the last kick, which would otherwise run as well as the
  // one below.
  DelayedCalls::cancelAll(gameObject());
  NextTurn();
  My_ballkick::kick = false;
  My_ballkick::factor = 0.1f;
  pitch::SceneManager::reloadScene();
}

// Leaves the score and count as they are; start() clears them on the next entry if the shoot-out
// was over.
void SimpleMatchLogic::OnClick_Menu() {
  kit::ads::requestCompleteInterstitial();
  pitch::Time::setTimeScale(1);
  pitch::SceneManager::loadScene("MainMenu");
}

}  // namespace minigames
