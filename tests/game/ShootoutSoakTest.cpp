// Whole shoot-outs of the real scene, played headless by the autopilot with different seeds:
// every one reaches its result panel after ten kicks, every turn's reload happens, the reward is
// paid once and only for a win, and over the seeds both sides both score and miss.

#include <string>

#include "engine/core/Log.h"
#include "engine/services/Settings.h"
#include "tests/game/ShootoutScene.h"

using minigames::SimpleMatchLogic;
using shootouttest::ShootoutScene;

TEST(ShootoutSoak, WholeShootoutsReachTheirResult) {
  int goals[2] = {0, 0}, misses[2] = {0, 0};
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    ShootoutScene s(seed, true);
    ASSERT_TRUE(s.loaded());
    const int loads = s.scenes().loadCount();
    int lastCount = 0;
    double game = 0;
    // A kick takes at most a few seconds; a shoot-out that stands still for 20 is stuck.
    double sinceKick = 0;
    while (game < 200 && sinceKick < 20) {
      SimpleMatchLogic* logic = s.logic();
      if (logic && logic->panelResult && logic->panelResult->activeSelf()) break;
      s.frames(1);
      game += 1.0 / 60.0;
      sinceKick += 1.0 / 60.0;
      if (SimpleMatchLogic::_count != lastCount) {
        sinceKick = 0;
        lastCount = SimpleMatchLogic::_count;
      }
    }
    SimpleMatchLogic* logic = s.logic();
    ASSERT_NE(logic, nullptr);
    ASSERT_TRUE(logic->panelResult->activeSelf()) << "stuck at kick " << SimpleMatchLogic::_count;
    EXPECT_EQ(SimpleMatchLogic::_count, 10);
    EXPECT_EQ(s.scenes().loadCount(), loads + 4);  // one reload before each of kicks 3, 5, 7 and 9
    const bool won = SimpleMatchLogic::MyGoal > SimpleMatchLogic::AiGoal;
    EXPECT_EQ(pitch::Settings::getInt("coins"), won ? 250 : 0);
    EXPECT_EQ(pitch::Settings::getInt("TotalCOins"), won ? 250 : 0);
    // The panel stays; nothing pays again while it is shown.
    s.seconds(5);
    EXPECT_EQ(pitch::Settings::getInt("coins"), won ? 250 : 0);
    for (const pitch::LogLine& l : pitch::log::lines()) {
      const bool mine = l.text.find("(you)") != std::string::npos;
      const bool theirs = l.text.find("(computer)") != std::string::npos;
      if (!mine && !theirs) continue;
      const bool goal = l.text.find(": goal,") != std::string::npos;
      (goal ? goals : misses)[mine ? 0 : 1]++;
    }
    pitch::log::clear();
  }
  EXPECT_GT(goals[0], 0);
  EXPECT_GT(misses[0], 0);
  EXPECT_GT(goals[1], 0);
  EXPECT_GT(misses[1], 0);
  std::printf("over 8 shoot-outs: you %d goals %d misses, computer %d goals %d misses\n", goals[0], misses[0], goals[1],
              misses[1]);
}
