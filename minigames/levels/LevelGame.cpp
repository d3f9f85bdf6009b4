#include "minigames/levels/LevelGame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Settings.h"
#include "engine/ui/Text.h"
#include "kit/Advertising.h"
#include "kit/Translator.h"
#include "kit/my_camera_follow.h"
#include "minigames/My_ballkick.h"
#include "minigames/penalty/DelayedCalls.h"
#include "minigames/penalty/FreeKickWall.h"
#include "minigames/penalty/GoalJudge.h"
#include "minigames/penalty/KeeperMover.h"
#include "minigames/penalty/PenaltyKeeper.h"
#include "minigames/penalty/ShotCameraManager.h"
#include "minigames/penalty/ShotController.h"

namespace minigames {

using namespace penalty;

namespace {

// Early levels are mostly penalties; free kicks over the wall come in from level 3 and the
// keeper gets sharper every few levels. Five shots each, so a level lasts about half a minute.
// Measured with the shoot-out autopilot's players (make bench, BM_LevelFirstTry): a newcomer
// passes level 1 at the first try nearly always and level 3 about half the time, a slow straight
// swipe every time passes level 1 about one try in four and nothing from level 2, and shots aimed
// across the whole goal pass the first seven levels most of the time.
constexpr LevelPlan kPlans[LevelGame::kLevels] = {
    {"PPLPR", 2, 0}, {"PLRPL", 3, 0}, {"PLFRP", 3, 2}, {"LRFPG", 3, 2}, {"FLPRH", 3, 2},
    {"GLHRP", 3, 3}, {"FLGRH", 3, 3}, {"LFRGH", 4, 3}, {"GHFLR", 4, 3}, {"FGHLR", 4, 3},
};

void setText(const pitch::Ref<pitch::ui::Text>& label, const std::string& text) {
  if (pitch::ui::Text* t = label.get()) t->text = text;
}

void show(const pitch::Ref<pitch::GameObject>& object, bool visible) {
  if (pitch::GameObject* go = object.get()) go->setActive(visible);
}

bool isFreeKick(ShotSpot s) {
  return s == ShotSpot::FreeKick || s == ShotSpot::FreeKickLeft || s == ShotSpot::FreeKickRight;
}

}  // namespace

void LevelGame::reflect(pitch::TypeBuilder<LevelGame>& t) {
  t.field("textLevel", &LevelGame::textLevel);
  t.field("textShot", &LevelGame::textShot);
  t.field("textGoals", &LevelGame::textGoals);
  t.field("panelPassed", &LevelGame::panelPassed);
  t.field("panelFailed", &LevelGame::panelFailed);
  t.field("nextButton", &LevelGame::nextButton);
  t.field("textResult", &LevelGame::textResult);
  t.field("textFailed", &LevelGame::textFailed);
  t.field("sideCamera", &LevelGame::sideCamera);
  t.field("prompt", &LevelGame::prompt);
  t.field("nextShotDelay", &LevelGame::nextShotDelay);
  t.handler("OnClick_Next", &LevelGame::OnClick_Next);
  t.handler("OnClick_Retry", &LevelGame::OnClick_Retry);
  t.handler("OnClick_Menu", &LevelGame::OnClick_Menu);
}

// A level of 0 means that no level is under way, which makes the next start() read the saved one.
void LevelGame::reset() {
  level = 0;
  shot = 0;
  goals = 0;
  nextShotLoading = false;
}

std::string LevelGame::passedKey(int n) { return "PassedLevel" + std::to_string(n); }

// Levels count from 1 and the table from 0. Numbers outside the range take the nearest end, so 0
// gives the first plan.
const LevelPlan& LevelGame::plan(int n) { return kPlans[std::clamp(n, 1, kLevels) - 1]; }

ShotSpot LevelGame::spotOf(char letter) {
  switch (letter) {
    case 'L':
      return ShotSpot::AngleLeft;
    case 'R':
      return ShotSpot::AngleRight;
    case 'F':
      return ShotSpot::FreeKick;
    case 'G':
      return ShotSpot::FreeKickLeft;
    case 'H':
      return ShotSpot::FreeKickRight;
    // 'P' lands here, as does any letter without a case of its own.
    default:
      return ShotSpot::Penalty;
  }
}

// The second number is a world z, not a height: setUpShot() places the wall at {x, 0, z}.
pitch::Vec2 LevelGame::position(ShotSpot spot) {
  switch (spot) {
    case ShotSpot::Penalty:
      return {0, -11};
    case ShotSpot::AngleLeft:
      return {-7, -13};
    case ShotSpot::AngleRight:
      return {7, -13};
    case ShotSpot::FreeKick:
      return {0, -21};
    case ShotSpot::FreeKickLeft:
      return {-5, -20};
    case ShotSpot::FreeKickRight:
      return {5, -20};
  }
  return {0, -11};
}

void LevelGame::start() {
  pitch::AudioListener::setVolume(1);
  pitch::Time::setTimeScale(1);
  // The flag is class-wide, so a true left by the last shot would outlive the reload.
  My_ballkick::kick = false;
  // Only afterShot() raises the flag, and it is used up at once. A reload after the second shot
  // therefore keeps shot at 2, while entering from the menu reads the saved level and starts at 0.
  const bool continuing = nextShotLoading && level != 0;
  nextShotLoading = false;
  if (!continuing) {
    level = std::clamp(pitch::Settings::getInt("CurrentLevel", 1), 1, kLevels);
    shot = 0;
    goals = 0;
    pitch::log::info("level {}: {} goals from {} shots", level, plan(level).target, kShots);
  }
  if (GoalJudge* judge = GoalJudge::current())
    subscription_ = judge->subscribe([this](bool isGoal, Area) { shotDecided(isGoal); });
  showHud();
  if (finished())
    finish();
  else
    setUpShot();
}

void LevelGame::update() {
  const ShotController* shots = ShotController::current();
  if (shots && shots->shotCount() > 0 && !panelShown_) {
    showSideCamera();
    for (const pitch::Ref<pitch::GameObject>& p : prompt) show(p, false);
  }
}

void LevelGame::showSideCamera() {
  pitch::GameObject* cam = sideCamera.get();
  const ShotController* shots = ShotController::current();
  // The activeSelf() test makes this a one-time cut: update() calls here on every frame after the
  // kick, and placing the camera again would override its following.
  if (!cam || cam->activeSelf() || !shots || !shots->ball) return;
  // It starts where its easing would settle, beside the ball, so the cut does not swoop in.
  const pitch::Vec3 ball = shots->ball->transform()->position();
  cam->transform()->setPosition({ball.x - kit::my_camera_follow::kSideOffset, kit::my_camera_follow::YCamera, ball.z});
  cam->transform()->setEulerAngles({kit::my_camera_follow::xCamera, 90, 0});
  cam->setActive(true);
}

void LevelGame::onDestroy() {
  // The subscribed lambda holds a raw this, so it must not stay with the judge once this object is
  // gone.
  if (GoalJudge* judge = GoalJudge::current()) judge->unsubscribe(subscription_);
}

void LevelGame::setUpShot() {
  // The plan's letters are indexed by shots already taken, so this may run only while the level is
  // unfinished. In level 3, "PLFRP" with shot at 2 gives 'F': a free kick from (0, -21) with the
  // wall on.
  const ShotSpot spot = spotOf(plan(level).shots[shot]);
  const pitch::Vec2 at = position(spot);
  ShotController* shots = ShotController::current();
  if (shots) shots->resetAt(at.x, at.y);
  if (FreeKickWall* wall = FreeKickWall::current()) {
    wall->setOn(isFreeKick(spot));
    if (isFreeKick(spot)) wall->place({at.x, 0, at.y});
  }
  std::vector<PenaltyKeeper*> keepers;
  world().findObjectsOfType(keepers);
  for (PenaltyKeeper* k : keepers) {
    k->setLevel(plan(level).keeperLevel);
    k->reset();
  }
  if (KeeperMover* mover = KeeperMover::current()) {
    mover->setComputerControl(true);
    mover->reset();
  }
  if (GoalJudge* judge = GoalJudge::current()) judge->reset();
  // The camera manager is found by object name; if that object is renamed, its reset is skipped
  // silently.
  if (pitch::GameObject* cm = world().find("CameraManager"))
    if (auto* cams = cm->getComponent<ShotCameraManager>()) cams->reset();
}

void LevelGame::showHud() {
  // Under their captions (LEVEL, SHOT, GOALS): the goals scored beside the goals needed, which
  // "2 / 3" would read as a fraction.
  setText(textLevel, std::to_string(level));
  setText(textShot, std::to_string(std::min(shot + 1, kShots)) + " / " + std::to_string(kShots));
  setText(textGoals,
          kit::Translator::Text("levels.goalsNeeded", {std::to_string(goals), std::to_string(plan(level).target)}));
}

void LevelGame::shotDecided(bool isGoal) {
  // One decision per shot; anything the ball does afterwards changes nothing.
  if (decided_ || finished()) return;
  // Nothing here clears this again; the next shot gets a fresh instance from the reload.
  decided_ = true;
  if (isGoal) ++goals;
  ++shot;
  pitch::log::info("level {} shot {}: {}, {} of {}", level, shot, isGoal ? "goal" : "no goal", goals,
                   plan(level).target);
  showHud();
  // The scene may be left during the delay, so the callback holds a reference that it checks
  // instead of a raw this.
  DelayedCalls::call(gameObject(), nextShotDelay, [self = pitch::Ref<LevelGame>(this)] {
    if (LevelGame* s = self.get()) s->afterShot();
  });
}

void LevelGame::afterShot() {
  if (finished())
    finish();
  else {
    // This must be set before the reload, or start() would begin the level again with no goals.
    nextShotLoading = true;
    pitch::SceneManager::reloadScene();  // a clean set-up for the next shot
  }
}

void LevelGame::finish() {
  const bool won = passed();
  // The result stands over the goal, not over wherever the last ball took the follow camera.
  panelShown_ = true;
  show(sideCamera, false);
  // Nor where the camera behind the kick had turned after it: a ball gone over the bar left
  // the panel over an empty sky.
  if (pitch::GameObject* cm = world().find("CameraManager"))
    if (auto* cams = cm->getComponent<ShotCameraManager>()) {
      cams->reset();
      cams->hold();
    }
  for (const pitch::Ref<pitch::GameObject>& p : prompt) show(p, false);
  setText(won ? textResult : textFailed,
          kit::Translator::Text(won ? "levels.passed" : "levels.failed", {std::to_string(level)}));
  if (won) {
    if (level < kLevels) pitch::Settings::setInt("UnlockLevel" + std::to_string(level + 1), 1);
    pitch::Settings::setInt(passedKey(level), 1);
    show(nextButton, level < kLevels);
    show(panelPassed, true);
    kit::ads::requestCompleteInterstitial();
  } else {
    show(panelFailed, true);
    kit::ads::requestLevelFailedInterstitial();
  }
  pitch::log::info("level {} {}: {} goals", level, won ? "passed" : "failed", goals);
}

void LevelGame::OnClick_Next() {
  if (!finished() || !passed()) return;
  // The next number is worked out and saved before reset() sets level to 0; start() then reads it
  // from the settings after the reload.
  const int next = std::min(level + 1, kLevels);
  pitch::Settings::setInt("CurrentLevel", next);
  reset();
  pitch::SceneManager::reloadScene();
}

void LevelGame::OnClick_Retry() {
  // With the tallies cleared, start() reads "CurrentLevel" again, which a failed level leaves
  // unchanged.
  reset();
  pitch::SceneManager::reloadScene();
}

void LevelGame::OnClick_Menu() {
  // An unfinished level is dropped here, so its shots and goals do not carry into the next visit.
  reset();
  pitch::SceneManager::loadScene("MainMenu");
}

}  // namespace minigames
