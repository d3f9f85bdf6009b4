// The shoot-out's rules on the real scene: counting, indicators that outlive the reload, the
// turn set-ups, the result and its reward, the restart, the computer's wait and level.

#include <climits>
#include <set>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/services/Settings.h"
#include "kit/CupPath.h"
#include "kit/Shootout.h"
#include "minigames/My_ballkick.h"
#include "minigames/Panelty_kick.h"
#include "minigames/Second_cam.h"
#include "tests/game/ShootoutScene.h"

using minigames::SimpleMatchLogic;
using shootouttest::sameColour;
using shootouttest::ShootoutScene;

namespace {

const pitch::Color kGreen{0.18f, 0.8f, 0.25f, 1};
const pitch::Color kRed{0.9f, 0.16f, 0.16f, 1};

}  // namespace

TEST(ShootoutLogic, NewShootoutIsNilNilWithTenWhiteIndicators) {
  // Colours left over from an earlier shoot-out in the process.
  for (int i = 0; i < 5; ++i) {
    // Named materials outlive a scene, so these stale colours must go in before ShootoutScene
    // loads; a set-up that failed to reset them would leave red or green where white is expected.
    pitch::Material::named("ShootoutMine" + std::to_string(i))->setColor(kRed);
    pitch::Material::named("ShootoutTheirs" + std::to_string(i))->setColor(kGreen);
  }
  ShootoutScene s;
  ASSERT_TRUE(s.loaded());
  SimpleMatchLogic* logic = s.logic();
  ASSERT_NE(logic, nullptr);
  EXPECT_EQ(ShootoutScene::text(logic->textCountGoalMe), "0");
  EXPECT_EQ(ShootoutScene::text(logic->textCountGoalAI), "0");
  // The sizes are asserted first because the loops below would pass on empty lists.
  ASSERT_EQ(logic->mycircles.size(), 5u);
  ASSERT_EQ(logic->EnemyCircles.size(), 5u);
  for (const auto& c : logic->mycircles) EXPECT_TRUE(sameColour(ShootoutScene::colour(c), pitch::Color::white()));
  for (const auto& c : logic->EnemyCircles) EXPECT_TRUE(sameColour(ShootoutScene::colour(c), pitch::Color::white()));
  EXPECT_FALSE(logic->panelResult->activeSelf());
}

TEST(ShootoutLogic, AGoalThenAMissAcrossTheTurnAndTheReload) {
  ShootoutScene s;
  ASSERT_TRUE(s.loaded());
  const int loads = s.scenes().loadCount();
  SimpleMatchLogic* logic = s.logic();
  // The outcome is reported directly, with no ball in flight. _count is 0 here, so the kick is the
  // player's and colours mycircles[0]; the report raises _count to 1, which makes the next one the
  // computer's.
  logic->EventShootFinish(true, minigames::penalty::Area::TopLeft);
  EXPECT_EQ(SimpleMatchLogic::_count, 1);
  EXPECT_TRUE(sameColour(ShootoutScene::colour(logic->mycircles[0]), kGreen));
  EXPECT_EQ(ShootoutScene::text(logic->textCountGoalMe), "1");
  EXPECT_EQ(ShootoutScene::text(logic->textCountGoalAI), "0");

  // Two seconds later the computer's set-up: the back camera and its kicker, the keeper is ours.
  s.seconds(2.1);
  // A turn is a pair of kicks: the computer answers within turn 1, and the number moves to 2 after
  // both have kicked.
  EXPECT_EQ(ShootoutScene::text(logic->textCountTurn), "1");
  EXPECT_TRUE(minigames::Second_cam::Secondcam);
  EXPECT_NE(s.world().find("Back Camera"), nullptr);
  EXPECT_NE(s.world().find("AI_shot"), nullptr);
  EXPECT_EQ(s.world().find("3D_shot"), nullptr);
  EXPECT_FALSE(minigames::penalty::KeeperMover::current()->computerControl);

  // With _count at 1 the same call is credited to the computer: its first indicator turns red and
  // neither tally rises.
  logic->EventShootFinish(false, minigames::penalty::Area::None);
  EXPECT_EQ(SimpleMatchLogic::_count, 2);
  EXPECT_TRUE(sameColour(ShootoutScene::colour(logic->EnemyCircles[0]), kRed));
  s.seconds(2.1);

  // Reloaded: the player's set-up again, with the tallies, the colours and the turn under way.
  EXPECT_EQ(s.scenes().loadCount(), loads + 1);
  // The reload builds a new SimpleMatchLogic, so it is looked up again and the old pointer is no
  // longer followed.
  SimpleMatchLogic* fresh = s.logic();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, logic);
  EXPECT_FALSE(minigames::Second_cam::Secondcam);
  EXPECT_NE(s.world().find("3D_shot"), nullptr);
  EXPECT_EQ(ShootoutScene::text(fresh->textCountGoalMe), "1");
  EXPECT_EQ(ShootoutScene::text(fresh->textCountGoalAI), "0");
  EXPECT_EQ(ShootoutScene::text(fresh->textCountTurn), "2");
  EXPECT_TRUE(sameColour(ShootoutScene::colour(fresh->mycircles[0]), kGreen));
  EXPECT_TRUE(sameColour(ShootoutScene::colour(fresh->EnemyCircles[0]), kRed));
  EXPECT_TRUE(sameColour(ShootoutScene::colour(fresh->mycircles[1]), pitch::Color::white()));
}

TEST(ShootoutLogic, ResultRewardAndCupIndex) {
  struct Case {
    int me, ai;
    const char* text;
    // coins is the whole balance expected afterwards, not the amount added, and 0 stands for no
    // payment; cupStep is how far the cup index moves.
    int coins, cupStep;
    int before = 0;  // both balances before the shoot-out
  };
  // A balance near the top of the int range stays at the top rather than wrapping round.
  for (const Case& c : {Case{3, 3, "Duel", 0, 0}, Case{4, 2, "You Won", 250, 1}, Case{1, 4, "You Lose", 0, 0},
                        Case{4, 2, "You Won", INT_MAX, 1, INT_MAX - 100}, Case{4, 2, "You Won", INT_MAX, 1, INT_MAX},
                        Case{4, 2, "You Won", INT_MIN + 250, 1, INT_MIN}}) {
    SCOPED_TRACE(testing::Message() << c.text << " from " << c.before);
    ShootoutScene s;
    ASSERT_TRUE(s.loaded());
    pitch::Settings::setInt("coins", c.before);
    pitch::Settings::setInt("TotalCOins", c.before);
    kit::CupPath::stageIndex = 2;
    SimpleMatchLogic::MyGoal = c.me;
    SimpleMatchLogic::AiGoal = c.ai;
    // Ten kicks are five full turns, so NextTurn closes the shoot-out here instead of setting up
    // another kick.
    SimpleMatchLogic::_count = 10;
    s.logic()->NextTurn();
    EXPECT_EQ(ShootoutScene::text(s.logic()->textResult), c.text);
    EXPECT_TRUE(s.logic()->textResult->enabled());
    EXPECT_TRUE(s.logic()->panelResult->activeSelf());
    // A zero in coins means the balance must be unchanged. From INT_MAX - 100 a reward of 250
    // would overflow, so INT_MAX is expected; from INT_MIN the full 250 fits, giving INT_MIN +
    // 250.
    EXPECT_EQ(pitch::Settings::getInt("coins"), c.coins + (c.coins == 0 ? c.before : 0));
    EXPECT_EQ(pitch::Settings::getInt("TotalCOins"), c.coins + (c.coins == 0 ? c.before : 0));
    EXPECT_EQ(kit::CupPath::stageIndex, 2 + c.cupStep);
  }
}

TEST(ShootoutLogic, RestartAfterAWinStartsAtNilNilAndPaysNothingMore) {
  ShootoutScene s;
  ASSERT_TRUE(s.loaded());
  SimpleMatchLogic::MyGoal = 4;
  SimpleMatchLogic::AiGoal = 2;
  SimpleMatchLogic::_count = 10;
  s.logic()->NextTurn();
  // A fresh data directory holds no coins, so 250 is the reward of one win; the checks after the
  // restart look for the same figure.
  ASSERT_EQ(pitch::Settings::getInt("TotalCOins"), 250);

  s.logic()->OnClick_RestartGame();
  s.frames(2);
  SimpleMatchLogic* fresh = s.logic();
  ASSERT_NE(fresh, nullptr);
  // These fields are static and survive a scene load, as the reload between turns relies on, so
  // the restart has to clear them itself.
  EXPECT_EQ(SimpleMatchLogic::_count, 0);
  EXPECT_EQ(SimpleMatchLogic::MyGoal, 0);
  EXPECT_EQ(SimpleMatchLogic::AiGoal, 0);
  EXPECT_FALSE(fresh->panelResult->activeSelf());
  EXPECT_EQ(ShootoutScene::text(fresh->textCountGoalMe), "0");
  for (const auto& c : fresh->mycircles) EXPECT_TRUE(sameColour(ShootoutScene::colour(c), pitch::Color::white()));
  // Three seconds outlast the two-second delay between kicks, so a payment still pending from the
  // old shoot-out would show by now.
  s.seconds(3);
  EXPECT_EQ(pitch::Settings::getInt("coins"), 250);
  EXPECT_EQ(pitch::Settings::getInt("TotalCOins"), 250);
}

TEST(ShootoutLogic, ComputerWaitsTwoOrThreeWholeSecondsBeforeItsRunUp) {
  std::set<int> waits;
  for (int i = 0; i < 200; ++i) waits.insert(minigames::Panelty_kick::drawWait());
  // Comparing whole sets checks both ways: no other wait is drawn, and both of these do turn up.
  EXPECT_EQ(waits, (std::set<int>{2, 3}));

  for (uint64_t seed : {1, 2, 3, 4}) {
    ShootoutScene s(seed);
    ASSERT_TRUE(s.loaded());
    // An odd _count makes NextTurn set up the computer's kick, whose kicker is AI_shot.
    SimpleMatchLogic::_count = 1;
    s.logic()->NextTurn();
    const double from = s.world().clock().time;
    pitch::GameObject* ai = s.world().find("AI_shot");
    ASSERT_NE(ai, nullptr);
    auto* anim = ai->getComponent<pitch::Animation>();
    double started = -1;
    // Gives up after 300 frames, five seconds at normal speed, which leaves room for the longest
    // wait of three. started stays at -1 if the run-up never plays, and the assertion below
    // catches that.
    for (int f = 0; f < 60 * 5 && started < 0; ++f) {
      s.frames(1);
      if (anim->isPlaying("Aikick")) started = s.world().clock().time;
    }
    ASSERT_GT(started, 0);
    const double wait = started - from;
    // The run-up is noticed at a frame boundary, up to about 0.017 s late, which the 0.05
    // tolerance absorbs.
    EXPECT_TRUE(std::abs(wait - 2) < 0.05 || std::abs(wait - 3) < 0.05) << wait;
  }
}

TEST(ShootoutLogic, LevelSliderPicksTheComputersLevel) {
  ShootoutScene s;
  ASSERT_TRUE(s.loaded());
  SimpleMatchLogic* logic = s.logic();
  struct Case {
    float slider;
    int level;
    float curve;
  };
  // The levels match the whole part of three times the slider: 0.34 gives 1.02 and 0.5 gives 1.5,
  // both level 1, while 0.7 gives 2.1. The curve does not rise evenly: its last step is 0.2, not
  // 0.4.
  for (const Case& c : {Case{0, 0, 0}, Case{0.34f, 1, 0.4f}, Case{0.5f, 1, 0.4f}, Case{0.7f, 2, 0.8f}, Case{1, 3, 1}}) {
    SCOPED_TRACE(c.slider);
    logic->OnChange_ShootAILevel(c.slider);
    EXPECT_EQ(ShootoutScene::text(logic->textLevelShootAI), std::to_string(c.level));
    EXPECT_FLOAT_EQ(logic->_curveLevel, c.curve);
    EXPECT_FLOAT_EQ(logic->_difficultyShootLevel, c.curve);
  }
}

TEST(ShootoutLogic, AimMarkerSideSetsTheKeepersLeftFlag) {
  ShootoutScene s;
  ASSERT_TRUE(s.loaded());
  pitch::GameObject* kicker = s.world().find("3D_shot");
  ASSERT_NE(kicker, nullptr);
  auto* kick = kicker->getComponent<minigames::Panelty_kick>();
  auto* animator = s.world().find("Keeper")->getComponent<pitch::Animator>();
  // Zero belongs to the left side; 0.01 is already right.
  for (auto [x, left] :
       {std::pair{0.0f, true}, std::pair{-1.5f, true}, std::pair{0.01f, false}, std::pair{2.0f, false}}) {
    SCOPED_TRACE(x);
    kick->intersection->setPosition({x, 1, 0});
    // The flag follows the marker in the frame update, so one frame must pass after the move.
    s.frames(1);
    EXPECT_EQ(animator->getBool("left"), left);
  }
}
