// Level selection on the real menu (the unlock table of a first and a later run, a locked and an
// open level, the play button's four-second load) and the level game's own rules on its real
// scene: what passing or failing a level stores and shows, the reward that pays every time it is
// shown, and the pitch-side boards that cycle through their pictures.

#include <climits>
#include <string>
#include <vector>

#include "engine/input/InputEvents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/TextureGen.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/ChangeTexture.h"
#include "frontend/LevelSelection.h"
#include "kit/MenuManager.h"
#include "kit/Translator.h"
#include "kit/my_camera_follow.h"
#include "minigames/My_ballkick.h"
#include "minigames/levels/LevelGame.h"
#include "minigames/penalty/ShotController.h"
#include "minigames/penalty/WoodworkSound.h"
#include "tests/game/SceneRun.h"

using frontend::LevelSelection;
using minigames::LevelGame;
using scenetest::SceneRun;

namespace {

struct LevelMenu {
  explicit LevelMenu(const scenetest::DataDir& dir) : run("MainMenu", dir.path()) {
    run.frames(1);
    run.find("Canvas/LoadingOverlay")->setActive(false);
    run.find("Canvas/Instructions")->setActive(false);
  }
  void open() {
    run.find("Canvas/LevelSelect")->setActive(true);
    run.seconds(0.3);
  }
  LevelSelection* levels() { return run.get<LevelSelection>("Canvas/LevelSelect"); }
  pitch::ui::Button* play() { return run.get<pitch::ui::Button>("Canvas/LevelSelect/Card/Play"); }
  SceneRun run;
};

std::vector<int> unlockTable() {
  std::vector<int> flags;
  for (int n = 1; n <= 10; ++n) flags.push_back(pitch::Settings::getInt(LevelSelection::unlockKey(n), -1));
  return flags;
}

}  // namespace

TEST(LevelSelection, FirstRunOpensLevelOneAndALaterRunKeepsTheStoredTable) {
  scenetest::DataDir dir;
  {
    LevelMenu m(dir);
    EXPECT_EQ(unlockTable(), std::vector<int>(10, -1));  // nothing before the panel exists
    m.open();
    EXPECT_EQ(unlockTable(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(pitch::Settings::getInt("CurrentLevel"), 1);
    // What the level game opened since.
    pitch::Settings::setInt("UnlockLevel2", 1);
    pitch::Settings::setInt("UnlockLevel3", 1);
  }
  LevelMenu again(dir);
  again.open();
  EXPECT_EQ(unlockTable(), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
  // The small locks on the level buttons follow the table.
  for (int n : {1, 2, 3, 4, 10}) {
    auto* lock = again.run.get<pitch::ui::Image>("Canvas/LevelSelect/Card/Grid/Level" + std::to_string(n) + "/Lock");
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->enabled(), n > 3) << n;
  }
  {
    // The level game played before the panel was ever made: level 1 is open beside what it opened.
    scenetest::DataDir fresh;
    LevelMenu first(fresh);
    pitch::Settings::setInt("UnlockLevel2", 1);
    first.open();
    EXPECT_EQ(unlockTable(), (std::vector<int>{1, 1, -1, -1, -1, -1, -1, -1, -1, -1}));
  }
}

TEST(LevelSelection, ALockedLevelShowsTheLockAndKeepsTheLevelChosenBefore) {
  scenetest::DataDir dir;
  LevelMenu m(dir);
  m.open();
  pitch::Settings::setInt("UnlockLevel4", 1);
  struct Case {
    int level;
    bool open;
    int current;  // "CurrentLevel" after the click
  };
  for (const Case& c : {Case{4, true, 4}, Case{7, false, 4}, Case{10, false, 4}, Case{1, true, 1}}) {
    SCOPED_TRACE(c.level);
    ASSERT_TRUE(m.run.tap("Canvas/LevelSelect/Card/Grid/Level" + std::to_string(c.level)));
    EXPECT_EQ(m.play()->interactable, c.open);
    EXPECT_EQ(m.run.active("Canvas/LevelSelect/Card/Play/Lock"), !c.open);
    EXPECT_EQ(pitch::Settings::getInt("CurrentLevel"), c.current);
    // Picture and name change either way.
    EXPECT_EQ(m.play()->getComponent<pitch::ui::Image>()->sprite(), m.levels()->LevelImages[c.level - 1]);
    EXPECT_EQ(m.run.get<pitch::ui::Text>("Canvas/LevelSelect/Card/LevelName")->text,
              "Level " + std::to_string(c.level));
  }
  // A tap on the locked play button starts nothing.
  m.run.tap("Canvas/LevelSelect/Card/Grid/Level7");
  m.run.tap("Canvas/LevelSelect/Card/Play");
  EXPECT_FALSE(m.run.active("Canvas/Loading2"));
}

TEST(LevelSelection, PassedLevelsAreMarkedAndLockedOnesDimmedAndSayWhatOpensThem) {
  scenetest::DataDir dir;
  LevelMenu m(dir);
  m.open();
  m.run.find("Canvas/LevelSelect")->setActive(false);
  // Levels 1 and 2 passed (the first before the level game marked passes), level 3 open.
  pitch::Settings::setInt("UnlockLevel2", 1);
  pitch::Settings::setInt("UnlockLevel3", 1);
  pitch::Settings::setInt("PassedLevel2", 1);
  m.open();
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    const std::string button = "Canvas/LevelSelect/Card/Grid/Level" + std::to_string(n);
    EXPECT_EQ(m.run.active(button + "/Passed"), n <= 2);
    const pitch::Color tint = m.run.get<pitch::ui::Image>(button)->color;
    EXPECT_EQ(tint.r<1, n> 3) << "only locked levels are dimmed";
  }
  struct Case {
    int level;
    const char* hint;
  };
  for (const Case& c : {Case{2, "Passed! Tap the picture to play it again"}, Case{3, "Tap the picture to play"},
                        Case{4, "Locked: pass level 3 to open it"}, Case{9, "Locked: pass level 8 to open it"}}) {
    SCOPED_TRACE(c.level);
    ASSERT_TRUE(m.run.tap("Canvas/LevelSelect/Card/Grid/Level" + std::to_string(c.level)));
    EXPECT_EQ(m.run.get<pitch::ui::Text>("Canvas/LevelSelect/Card/PlayHint")->text, c.hint);
  }
}

TEST(LevelSelection, APlayerInSpanishReadsTheLevelsNameAndHintInSpanishFromTheFirstLook) {
  scenetest::DataDir dir;
  LevelMenu m(dir);
  kit::Translator::SetLanguage(pitch::SystemLanguage::Spanish);
  pitch::Settings::setInt("PassedLevel1", 1);
  m.open();
  EXPECT_EQ(m.run.get<pitch::ui::Text>("Canvas/LevelSelect/Card/LevelName")->text, "Nivel 1");
  EXPECT_EQ(m.run.get<pitch::ui::Text>("Canvas/LevelSelect/Card/PlayHint")->text,
            "¡Superado! Toca la imagen para jugarlo otra vez");
  kit::Translator::SetLanguage(pitch::SystemLanguage::English);
}

TEST(LevelSelection, PlayLoadsTheLevelGameFourSecondsLaterAndBackShowsTheMenu) {
  scenetest::DataDir dir;
  {
    LevelMenu m(dir);
    m.open();
    ASSERT_TRUE(m.run.tap("Canvas/LevelSelect/Card/Back"));
    EXPECT_FALSE(m.run.active("Canvas/LevelSelect"));
    EXPECT_TRUE(m.run.active("Canvas/Home"));
  }
  LevelMenu m(dir);
  m.open();
  ASSERT_TRUE(m.run.tap("Canvas/LevelSelect/Card/Play"));
  EXPECT_TRUE(m.run.active("Canvas/Loading2"));
  m.run.tap("Canvas/LevelSelect/Card/Play");  // a second press starts no second load
  m.run.seconds(3.8);
  EXPECT_EQ(m.run.scene(), "MainMenu");
  EXPECT_TRUE(m.run.runUntilScene("GamePlay", 0.4));
  m.run.frames(1);
  ASSERT_TRUE(m.run.world().findObjectOfType<LevelGame>());
  EXPECT_EQ(LevelGame::level, 1);
}

namespace {

// The level game on its real scene, with the run of the level set as the test needs.
struct Game {
  Game(const scenetest::DataDir& dir, int level, int shot, int goals) : run("GamePlay", dir.path(), 1, false, true) {
    run.frames(1);
    LevelGame::level = level;
    LevelGame::shot = shot;
    LevelGame::goals = goals;
  }
  LevelGame* game() { return run.world().findObjectOfType<LevelGame>(); }
  SceneRun run;
};

}  // namespace

TEST(LevelGame, TheLastShotDecidesPassOrFailWhatOpensAndWhatIsPaid) {
  struct Case {
    int level, goalsBefore;
    bool lastIsGoal, passed;
    const char* opens;  // the key set to 1, or null
    bool next;          // the passed panel offers the next level
  };
  // Level 1 needs 2 goals, level 3 needs 3, level 10 needs 4.
  const Case cases[] = {
      {1, 1, true, true, "UnlockLevel2", true}, {1, 1, false, false, nullptr, false},
      {3, 2, true, true, "UnlockLevel4", true}, {3, 3, false, true, "UnlockLevel4", true},
      {10, 3, true, true, nullptr, false},      {10, 3, false, false, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.goalsBefore << " goals before");
    scenetest::DataDir dir;
    Game g(dir, c.level, LevelGame::kShots - 1, c.goalsBefore);
    ASSERT_TRUE(g.game());
    EXPECT_TRUE(g.run.active("Canvas/Hint"));
    auto* shots = minigames::penalty::ShotController::current();
    ASSERT_TRUE(shots && shots->ball);
    ASSERT_TRUE(pitch::Camera::main());
    const pitch::Transform* view = pitch::Camera::main()->transform();
    const pitch::Vec3 viewAt = view->position();
    const pitch::Quat viewTurn = view->rotation();
    shots->strike(shots->plan({1.5f, 1, 0}, 20, 0));
    minigames::My_ballkick::kick = true;  // as the kicker's swing says when it meets the ball
    g.run.frames(2);
    EXPECT_FALSE(g.run.active("Canvas/Hint")) << "struck: nothing to do until the next shot";
    EXPECT_FALSE(g.run.active("Canvas/HintBacking"));
    g.game()->shotDecided(c.lastIsGoal);
    g.game()->shotDecided(true);  // a second decision on the same shot counts for nothing
    EXPECT_EQ(LevelGame::goals, c.goalsBefore + (c.lastIsGoal ? 1 : 0));
    g.run.seconds(2.1);
    EXPECT_EQ(g.run.active("Canvas/PanelPassed"), c.passed);
    EXPECT_EQ(g.run.active("Canvas/PanelFailed"), !c.passed);
    EXPECT_FALSE(g.run.active("Side Camera")) << "the result stands over the goal, not the ball's flight";
    g.run.seconds(1);
    ASSERT_EQ(pitch::Camera::main()->transform(), view);
    EXPECT_LT((view->position() - viewAt).magnitude(), 1e-3f) << "the view behind the kick, still";
    EXPECT_GT(std::abs(pitch::Quat::dot(view->rotation(), viewTurn)), 0.9999f);
    EXPECT_FALSE(g.run.active("Canvas/Hint"));
    EXPECT_EQ(pitch::Settings::getInt("TotalCOins"), c.passed ? 100 : 0);
    for (int n = 2; n <= 10; ++n) {
      const std::string key = "UnlockLevel" + std::to_string(n);
      EXPECT_EQ(pitch::Settings::getInt(key), c.opens && key == c.opens ? 1 : 0) << key;
    }
    EXPECT_FALSE(pitch::Settings::hasKey("UnlockLevel11"));
    EXPECT_EQ(pitch::Settings::getInt(LevelGame::passedKey(c.level)), c.passed ? 1 : 0) << "marked passed";
    EXPECT_EQ(g.run.active("Canvas/PanelPassed/Card/Next"), c.next);
    const std::string result = "Level " + std::to_string(c.level) + (c.passed ? " passed" : " failed");
    EXPECT_EQ(
        g.run.get<pitch::ui::Text>(c.passed ? "Canvas/PanelPassed/Card/Result" : "Canvas/PanelFailed/Card/Result")
            ->text,
        result);
  }
}

TEST(LevelGame, NextStartsTheFollowingLevelAndAShotReloadsTheSceneKeepingTheRun) {
  scenetest::DataDir dir;
  Game g(dir, 1, 0, 0);
  ASSERT_TRUE(g.game());
  EXPECT_EQ(g.run.get<pitch::ui::Text>("Canvas/Level/Value")->text, "1");
  g.game()->shotDecided(true);
  g.run.seconds(2.1);  // the next shot is set up in a fresh scene
  ASSERT_TRUE(g.game());
  EXPECT_EQ(LevelGame::shot, 1);
  EXPECT_EQ(g.run.get<pitch::ui::Text>("Canvas/Shot/Value")->text, "2 / 5");
  EXPECT_EQ(g.run.get<pitch::ui::Text>("Canvas/Goals/Value")->text, "1 \u00b7 2 needed") << "not a fraction";

  LevelGame::shot = LevelGame::kShots - 1;
  g.game()->shotDecided(true);
  g.run.seconds(2.1);
  ASSERT_TRUE(g.run.tap("Canvas/PanelPassed/Card/Next"));
  g.run.frames(2);
  EXPECT_EQ(pitch::Settings::getInt("CurrentLevel"), 2);
  EXPECT_EQ(LevelGame::level, 2);
  EXPECT_EQ(LevelGame::shot, 0);
  EXPECT_EQ(g.run.get<pitch::ui::Text>("Canvas/Level/Value")->text, "2");

  // A run left half-way (the pause menu's way home) is not taken up again: coming back starts
  // the level chosen now.
  g.game()->shotDecided(false);
  g.run.frames(1);
  g.run.find("LevelGame")->setActive(false);  // as if the scene were left before the next shot
  pitch::Settings::setInt("CurrentLevel", 1);
  pitch::SceneManager::loadScene("GamePlay");
  g.run.frames(2);
  EXPECT_EQ(LevelGame::level, 1);
  EXPECT_EQ(LevelGame::shot, 0);
  EXPECT_EQ(LevelGame::goals, 0);
}

TEST(GiveReward, PaysEveryTimeItsObjectIsShown) {
  scenetest::DataDir dir;
  Game g(dir, 1, 0, 0);
  pitch::GameObject* panel = g.run.find("Canvas/PanelPassed");
  ASSERT_TRUE(panel);
  for (int shown = 1; shown <= 2; ++shown) {
    panel->setActive(true);
    g.run.frames(1);
    EXPECT_EQ(pitch::Settings::getInt("TotalCOins"), 100 * shown);
    panel->setActive(false);
    g.run.frames(1);
  }
  // Near the top of the int range the balance stops there instead of wrapping below zero.
  pitch::Settings::setInt("TotalCOins", INT_MAX - 30);
  panel->setActive(true);
  g.run.frames(1);
  EXPECT_EQ(pitch::Settings::getInt("TotalCOins"), INT_MAX);
}

TEST(ChangeTexture, StepsThroughItsTexturesAndWrapsToTheFirst) {
  scenetest::DataDir dir;
  Game g(dir, 1, 0, 0);
  auto* boards = g.run.get<frontend::ChangeTexture>("Stands/Boards");
  ASSERT_TRUE(boards && boards->mat);
  auto shown = [&] { return boards->mat->mainTexture() ? boards->mat->mainTexture()->description : "<none>"; };
  EXPECT_EQ(shown(), "boards:1");
  // No button on the screen steps them (a picture of a TV that changed the far boards told the
  // player nothing); the steps are the component's own.
  EXPECT_FALSE(g.run.find("Canvas/Boards"));
  for (const char* next : {"boards:2", "boards:3", "boards:4", "boards:1", "boards:2"}) {
    boards->Change();
    EXPECT_EQ(shown(), next);
  }
  // The material is the shared one: any other object wearing it changes too.
  EXPECT_EQ(boards->mat, pitch::Material::findNamed("LevelBoards"));
  // An index the scene set past the list starts again from the first.
  boards->i = 9;
  boards->Change();
  EXPECT_EQ(shown(), "boards:1");
  // The choice outlasts a reload of the scene (the level game reloads before every shot).
  boards->Change();
  pitch::SceneManager::reloadScene();
  g.run.frames(2);
  boards = g.run.get<frontend::ChangeTexture>("Stands/Boards");
  ASSERT_TRUE(boards);
  EXPECT_EQ(shown(), "boards:2");
  boards->Change();
  EXPECT_EQ(shown(), "boards:3");
}

TEST(LevelGame, TheStrikeCutsToTheSideOnCameraWhosePinchZoomLastsIntoTheNextShot) {
  scenetest::DataDir dir;
  Game g(dir, 1, 0, 0);
  ASSERT_TRUE(g.game());
  EXPECT_FALSE(g.run.active("Side Camera")) << "the swipe is aimed from behind the ball";
  auto* shots = minigames::penalty::ShotController::current();
  ASSERT_TRUE(shots && shots->ball);
  shots->strike(shots->plan({1.5f, 1, 0}, 20, 0));
  g.run.frames(2);
  ASSERT_TRUE(g.run.active("Side Camera"));
  pitch::Transform* cam = g.run.world().find("Side Camera")->transform();
  const pitch::Vec3 ball = shots->ball->transform()->position();
  EXPECT_NEAR(cam->position().x, ball.x - kit::my_camera_follow::kSideOffset, 1.0f)
      << "beside the ball, not swooping in";

  // Two fingers spreading apart lower the camera; the next shot's fresh scene keeps the height.
  const float before = kit::my_camera_follow::YCamera;
  pitch::input::pushTouchDown(1, {600, 360});
  pitch::input::pushTouchDown(2, {680, 360});
  g.run.frames(1);
  pitch::input::pushTouchMove(1, {560, 360});
  pitch::input::pushTouchMove(2, {720, 360});
  g.run.frames(1);
  pitch::input::pushTouchUp(1, {560, 360});
  pitch::input::pushTouchUp(2, {720, 360});
  g.run.frames(1);
  const float zoomed = kit::my_camera_follow::YCamera;
  EXPECT_LT(zoomed, before);
  g.game()->shotDecided(false);
  g.run.seconds(2.1);
  ASSERT_TRUE(g.game());
  EXPECT_EQ(LevelGame::shot, 1);
  EXPECT_FALSE(g.run.active("Side Camera"));
  EXPECT_FLOAT_EQ(kit::my_camera_follow::YCamera, zoomed);
}

TEST(WoodworkSound, AShotOffThePostRingsOnceAndARollingTouchStaysSilent) {
  struct Case {
    float speed;
    int rings;
  };
  for (const Case& c : {Case{24, 1}, Case{1.5f, 0}}) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed);
    scenetest::DataDir dir;
    Game g(dir, 1, 0, 0);
    auto* shots = minigames::penalty::ShotController::current();
    auto* ring = g.run.world().findObjectOfType<minigames::penalty::WoodworkSound>();
    ASSERT_TRUE(shots && shots->ball && ring);
    if (c.speed > 5) {
      shots->strike(shots->plan({3.72f, 1.0f, 0}, c.speed, 0));  // at the right post
    } else {
      // Laid against the post, barely moving.
      pitch::Rigidbody* ball = shots->ball.get();
      ball->transform()->setPosition({3.72f, 0.12f, -0.4f});
      ball->setVelocity({0, 0, c.speed});
    }
    g.run.seconds(1.5);
    EXPECT_EQ(ring->rings(), c.rings);
  }
}
