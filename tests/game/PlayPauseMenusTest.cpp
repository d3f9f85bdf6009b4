// The pause menu in every scene where play can pause (the shoot-out, the level game, the drill
// and the cricket innings), through each scene's own pause button: mute at once, the menu and
// the freeze two seconds later, the game standing still under it whatever the scene's scripts do
// to the time scale, Resume and Home; the drill's fast-forward and tally; the cricket MENU that asks
// first.

#include <string>

#include "engine/audio/AudioListener.h"
#include "minigames/drill/DrillPace.h"
#include "minigames/drill/DrillTally.h"
#include "minigames/drill/ShootTest.h"
#include "tests/game/CricketScene.h"
#include "tests/game/SceneRun.h"

using pitch::Time;
using scenetest::SceneRun;

namespace {

struct Case {
  const char* scene;
  const char* button;
};

// Presses the scene's pause button; true once the card is up and the game stands still.
bool pauseWith(SceneRun& run, const char* button) {
  if (!run.tap(button)) return false;
  if (pitch::AudioListener::volume() != 0) return false;
  if (run.active("PauseMenu/Menu")) return false;  // not before the overlay's two seconds
  run.seconds(2.1);
  return run.active("PauseMenu/Menu") && Time::timeScale() == 0;
}

// Frames that would be a second of play at 60 per second.
void aSecondOfFrames(SceneRun& run) {
  for (int i = 0; i < 60; ++i) run.world().frame(1.0 / 60);
}

}  // namespace

TEST(PlayPauseMenus, EachPlaySceneFreezesUnderItsMenuResumesAndGoesHome) {
  const Case cases[] = {
      {"7.SimpleMatchLogic", "Canvas/Pause"}, {"GamePlay", "Canvas/Pause"}, {"6.SimpleSoundLogic", "Canvas/Pause"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    scenetest::DataDir dir;
    SceneRun run(c.scene, dir.path(), 31);
    ASSERT_TRUE(run.loaded());
    run.seconds(3.0);  // the drill's first shot is on its way
    ASSERT_TRUE(pauseWith(run, c.button));
    const double frozen = run.time();
    aSecondOfFrames(run);
    EXPECT_NEAR(run.time(), frozen, 1e-9) << "game time stands still under the menu";
    EXPECT_EQ(Time::timeScale(), 0);
    ASSERT_TRUE(run.tap("PauseMenu/Menu/Card/Resume"));
    EXPECT_FALSE(run.active("PauseMenu/Menu"));
    EXPECT_EQ(pitch::AudioListener::volume(), 1);
    aSecondOfFrames(run);
    EXPECT_GT(run.time(), frozen + 0.9);

    ASSERT_TRUE(pauseWith(run, c.button));
    ASSERT_TRUE(run.tap("PauseMenu/Menu/Card/Home"));
    EXPECT_TRUE(run.runUntilScene("MainMenu", 1));
  }
}

TEST(PlayPauseMenus, TheDrillRunsFiveTimesFasterAndBackAndStaysStillWhenPaused) {
  scenetest::DataDir dir;
  SceneRun run("6.SimpleSoundLogic", dir.path(), 32);
  ASSERT_TRUE(run.loaded());
  run.frames(2);
  auto* drill = run.get<minigames::drill::ShootTest>("Drill");
  ASSERT_NE(drill, nullptr);
  ASSERT_TRUE(run.tap("Canvas/Speed"));
  run.frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 5);
  EXPECT_EQ(run.get<pitch::ui::Text>("Canvas/Speed/Label")->text, "\u00d71") << "the button now offers the way back";
  const int shots = drill->shots;
  run.seconds(13);
  EXPECT_GE(drill->shots, shots + 2) << "shots come every 6.3 s of game time";
  // Paused while fast, it stands still; resumed, it is fast again.
  ASSERT_TRUE(pauseWith(run, "Canvas/Pause"));
  aSecondOfFrames(run);
  EXPECT_EQ(Time::timeScale(), 0);
  ASSERT_TRUE(run.tap("PauseMenu/Menu/Card/Resume"));
  run.frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 5);
  ASSERT_TRUE(run.tap("Canvas/Speed"));
  run.frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST(PlayPauseMenus, CricketMenuLeavesBeforeAnInningsAndAsksDuringOne) {
  crickettest::CricketScene s(33);
  ASSERT_TRUE(s.loaded());
  s.chooseBatting(0);
  s.pressPlay();
  ASSERT_TRUE(s.until([&] { return crickettest::CricketScene::shown(s.ui().batOrderDisplayControl); }));
  s.tap(s.world().find("Canvas/MenuButton"));
  EXPECT_EQ(pitch::AudioListener::volume(), 0);
  EXPECT_FALSE(s.world().find("Canvas/MenuLoading")) << "no leaving yet";
  s.frames(130);  // frames, not game time: the game stops at two seconds
  pitch::GameObject* menu = s.world().find("PauseMenu/Menu");
  ASSERT_TRUE(menu);
  EXPECT_EQ(Time::timeScale(), 0);
  // The card waits under the menu: a tap beside the menu's card plays nothing.
  const int balls = s.gm()->ballsThrown;
  s.tap(pitch::Vec2{200, 600});
  s.frames(30);
  EXPECT_TRUE(crickettest::CricketScene::shown(s.ui().batOrderDisplayControl)) << "the card is still up";
  s.tap(s.world().find("PauseMenu/Menu/Card/Resume"));
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(s.gm()->ballsThrown, balls);
  EXPECT_TRUE(s.gm()->inningsRunning()) << "the innings goes on";
  EXPECT_EQ(pitch::SceneManager::activeSceneName(), "Cricket");
}

TEST(PlayPauseMenus, TheDrillTalliesEveryShotAndItsHintIsNeverAnEmptyPill) {
  scenetest::DataDir dir;
  SceneRun run("6.SimpleSoundLogic", dir.path(), 34);
  ASSERT_TRUE(run.loaded());
  auto* tally = run.get<minigames::drill::DrillTally>("Ball");
  ASSERT_NE(tally, nullptr);
  bool sawVerdict = false;
  for (int f = 0; f < 60 * 40; ++f) {
    run.frames(1);
    if (run.active("Canvas/Hint")) {
      auto* label = run.get<pitch::ui::Text>("Canvas/Hint/Label");
      ASSERT_TRUE(label->enabled() && !label->text.empty()) << "the hint's pill shows without its words";
    }
    sawVerdict = sawVerdict || run.active("Canvas/Verdict");
  }
  // Six shots in 40 s; the last may still be in the air.
  EXPECT_GE(tally->shots, 6);
  EXPECT_LE(tally->goals + tally->saves, tally->shots);
  EXPECT_GE(tally->goals + tally->saves, 1);
  EXPECT_TRUE(sawVerdict);
  EXPECT_EQ(run.get<pitch::ui::Text>("Canvas/Tally/Label")->text,
            "Shots " + std::to_string(tally->shots) + "   \u00b7   Goals " + std::to_string(tally->goals) +
                "   \u00b7   Saves " + std::to_string(tally->saves));
}
