// Whole innings and tournaments of the real cricket scene, played headless by the autopilot with
// many seeds: every innings reaches its result panel, nothing waits for ever, the scoreboard's
// total is always the card's runs added up, and the ball never sinks through the ground. Across
// the seeds the innings end in wins and in losses, with batters caught and bowled.

#include <string>

#include "tests/game/CricketScene.h"

using namespace cricket;
using crickettest::CricketScene;

namespace {

struct Tally {
  int innings = 0, wins = 0, losses = 0, caught = 0, wicketHits = 0, tournaments = 0;
};

int cardRuns(GameManager1& gm) {
  int sum = 0;
  for (const auto& p : gm.uiInfo.batterPanels)
    if (p) sum += p->Runs();
  return sum;
}

// Plays until `inningsWanted` innings have shown their result or the time runs out.
void soak(uint64_t seed, int inningsWanted, Tally& tally) {
  CricketScene s(seed, true);
  ASSERT_TRUE(s.loaded());
  bool resultShown = false, tournament = false;
  double lastProgress = s.now();
  int lastBalls = -1, results = 0;
  while (results < inningsWanted) {
    s.frames(1);
    GameManager1* gm = s.gm();
    ASSERT_NE(gm, nullptr);
    const double now = s.now();
    if (gm->inningsRunning() && gm->isTourney) tournament = true;
    // The scoreboard's total is the sum of the card; the ball stays above the ground.
    ASSERT_EQ(gm->currentRuns(), cardRuns(*gm)) << "seed " << seed << " at " << now;
    if (Ball1* b = gm->ball.get(); b && b->gameObject()->activeSelf()) {
      ASSERT_GT(b->transform()->position().y, 0.0f) << "seed " << seed << ": the ball sank";
    }
    if (gm->ballsThrown != lastBalls) {
      lastBalls = gm->ballsThrown;
      lastProgress = now;
    }
    const bool won = CricketScene::shown(gm->uiInfo.enableToShowWin);
    const bool lost = CricketScene::shown(gm->uiInfo.enableToShowLoss);
    if ((won || lost) && !resultShown) {
      ++results;
      ++tally.innings;
      won ? ++tally.wins : ++tally.losses;
      for (const auto& p : gm->uiInfo.batterPanels) {
        const std::string how = p && p->tOutReason ? p->tOutReason->text : "";
        tally.caught += how.rfind("Caught", 0) == 0;
        tally.wicketHits += how.rfind("Wicket hit", 0) == 0;
      }
      EXPECT_EQ(won, gm->currentRuns() > gm->target()) << "seed " << seed;
      lastProgress = now;
    }
    resultShown = won || lost;
    // An innings bowls a ball every few seconds, and the menu is left within seconds.
    ASSERT_LT(now - lastProgress, 40) << "seed " << seed << ": nothing has happened for 40 s";
    ASSERT_LT(s.world().routineCount(), 40u) << "seed " << seed << ": routines pile up";
  }
  tally.tournaments += tournament;
}

}  // namespace

TEST(CricketSoak, AutopilotInningsReachTheirResultsAcrossSeeds) {
  Tally tally;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    soak(seed, 2, tally);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(tally.innings, 16);
  EXPECT_GT(tally.wins, 0);
  EXPECT_GT(tally.losses, 0);
  EXPECT_GT(tally.caught, 0);
  EXPECT_GT(tally.wicketHits, 0);
  EXPECT_GT(tally.tournaments, 0);
  EXPECT_LT(tally.tournaments, 8);
}
