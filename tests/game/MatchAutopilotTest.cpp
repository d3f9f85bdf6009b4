// The autopilot plays whole matches through the on-screen controls, and its side scores.

#include "tests/game/MatchScene.h"

using namespace football;

namespace {

bool sceneHasGoals(pitch::World& w) {
  const pitch::TypeInfo* goal = pitch::registry().find("Goal");
  if (!goal) return false;
  for (pitch::GameObject* root : w.roots())
    if (root->getComponent(*goal)) return true;
  return false;
}

}  // namespace

TEST(MatchAutopilot, PlaysWholeMatchesAndScoresInSome) {
  int localGoals = 0;
  for (uint64_t seed : {3, 4, 5, 8}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    matchtest::MatchScene m(seed, true);
    ASSERT_TRUE(m.loaded());
    ASSERT_TRUE(sceneHasGoals(m.world())) << "the match scene has no goals";
    // The final whistle comes at minute 61, about 102 s of play after the kick-off.
    for (int f = 0; f < 30 * 200 && !m.core()->end; ++f) m.frames(1);  // goals and restarts stop the clock
    EXPECT_TRUE(m.core()->end);
    EXPECT_EQ(pitch::Settings::getInt("ScoreLocal", -1), m.core()->score_local);
    localGoals += m.core()->score_local;
  }
  EXPECT_GT(localGoals, 0);
}
