// Whole matches of the real match scene, played headless by the autopilot with different seeds:
// every one reaches the final whistle, no restart hangs, the ball stays inside the boards, every
// goal kick is struck from its spot, no dead ball scores, and the score the HUD shows is the one
// stored.

#include <string>

#include "engine/ui/Text.h"
#include "football/GoalKeeperr.h"
#include "tests/game/MatchScene.h"

using namespace football;

using matchtest::MatchScene;
using S = CoreGame::InGameState;

namespace {

bool isRestart(S s) { return s >= S::SAQUE_BANDA && s <= S::SAQUE_PUERTA_SACANDO; }

bool sceneHasKeepers(pitch::World& w) {
  for (const char* tag : {"GoalKeeper", "GoalKeeper_Opponent"}) {
    pitch::GameObject* k = w.findWithTag(tag);
    if (!k || !k->getComponent<GoalKeeperr>()) return false;
  }
  return true;
}

struct MatchLog {
  bool whistle = false;
  double longestRestart = 0;  // game seconds spent in one restart state at a time
  S longestRestartState = S::PLAYING;
  int restarts = 0;
  bool ballLeftPitch = false;
  pitch::Vec3 ballOut;
  double ballOutAt = 0;
  int goalKicks = 0;
  double worstGoalKickOffset = 0;  // how far from its spot a goal kick was struck
  int deadBallGoals = 0;
  int scoreLocal = 0, scoreVisiting = 0;
  double whistleAt = 0;  // game seconds
};

// The boards stand at x = +-21 and z = +-31 (0.3 thick), with walls above them up to the roof.
bool insideBoards(pitch::Vec3 p) { return std::abs(p.x) < 21 && std::abs(p.z) < 31 && p.y > -1 && p.y < 16; }

MatchLog playMatch(MatchScene& m, double maxGameSeconds) {
  MatchLog log;
  CoreGame* core = m.core();
  Ball* ball = m.ball();
  S last = core->GetState();
  double inState = 0, game = 0;
  // Time enough for the final whistle and the end-of-match routine that brings up the panel.
  double afterWhistle = -1;
  while (game < maxGameSeconds && (afterWhistle < 0 || afterWhistle < 9)) {
    const bool deadBefore = core->ballOutOfPlay;
    const int scoreBefore = core->score_local + core->score_visiting;
    m.frames(1);
    if (core->score_local + core->score_visiting != scoreBefore && deadBefore) ++log.deadBallGoals;
    const double dt = pitch::Time::deltaTime();
    game += dt;
    if (afterWhistle >= 0) afterWhistle += dt;
    const S s = core->GetState();
    if (s != last) {
      if (isRestart(s) && !isRestart(last)) ++log.restarts;
      // The keeper strikes from where the set-up put the ball: it must still be on its spot.
      if (s == S::SAQUE_PUERTA_SACANDO && core->saque_porteria) {
        const pitch::Vec3 at = ball->transform()->position(), spot = core->saque_porteria->position();
        ++log.goalKicks;
        log.worstGoalKickOffset = std::max(log.worstGoalKickOffset, double(std::hypot(at.x - spot.x, at.z - spot.z)));
      }
      inState = 0;
      last = s;
    } else {
      inState += dt;
    }
    if (isRestart(s) && inState > log.longestRestart) {
      log.longestRestart = inState;
      log.longestRestartState = s;
    }
    const pitch::Vec3 b = ball->transform()->position();
    if (!log.ballLeftPitch && !insideBoards(b)) {
      log.ballLeftPitch = true;
      log.ballOut = b;
      log.ballOutAt = game;
    }
    if (core->end && afterWhistle < 0) {
      afterWhistle = 0;
      log.whistleAt = game;
    }
  }
  log.whistle = core->end;
  log.scoreLocal = core->score_local;
  log.scoreVisiting = core->score_visiting;
  return log;
}

}  // namespace

class SoakMatch : public ::testing::TestWithParam<uint64_t> {};

TEST_P(SoakMatch, ReachesTheWhistleWithoutHangingAndStoresTheScore) {
  MatchScene m(GetParam(), /*autopilot=*/true);
  ASSERT_TRUE(m.loaded());
  ASSERT_TRUE(sceneHasKeepers(m.world())) << "the match scene has no goalkeepers with GoalKeeperr";

  const MatchLog log = playMatch(m, 400);
  EXPECT_TRUE(log.whistle) << "no final whistle in 400 s of game time (restarts " << log.restarts << ")";
  EXPECT_LE(log.longestRestart, 20.0) << "stuck in restart state " << static_cast<int>(log.longestRestartState);
  EXPECT_FALSE(log.ballLeftPitch) << "ball outside the boards at " << log.ballOut.x << ", " << log.ballOut.y << ", "
                                  << log.ballOut.z << " after " << log.ballOutAt << " s";
  EXPECT_LT(log.worstGoalKickOffset, 0.05) << "a goal kick was struck away from its spot";
  EXPECT_EQ(log.deadBallGoals, 0) << "a ball that had left the pitch scored";

  EXPECT_EQ(pitch::Settings::getInt("ScoreLocal", -1), log.scoreLocal);
  EXPECT_EQ(pitch::Settings::getInt("ScoreVisit", -1), log.scoreVisiting);
  // The score panel is hidden at the whistle; its text still holds the last score shown.
  pitch::GameObject* canvas = m.world().find("Canvas");
  pitch::Transform* score = canvas ? canvas->transform()->find("HUD/ScorerPanel/Score") : nullptr;
  auto* text = score ? score->gameObject()->getComponent<pitch::ui::Text>() : nullptr;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, std::to_string(log.scoreLocal) + "    " + std::to_string(log.scoreVisiting));
  pitch::GameObject* complete = m.world().find("Canvas/complete");
  ASSERT_NE(complete, nullptr);
  EXPECT_EQ(complete->transform()->localScale(), pitch::Vec3::one()) << "the complete panel did not come up";
  std::printf("seed %llu: %d - %d, whistle at %.0f s, %d restarts (%d goal kicks), longest %.1f s\n",
              static_cast<unsigned long long>(GetParam()), log.scoreLocal, log.scoreVisiting, log.whistleAt,
              log.restarts, log.goalKicks, log.longestRestart);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakMatch, ::testing::Range<uint64_t>(1, 17));
