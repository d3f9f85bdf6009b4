// Whole matches played by the autopilot, kept by the match record: the statistics add up to the
// match that was played, the ring of recorded frames keeps its size, every goal has its clip, and
// the highlights put every recorded object exactly where the record says at every frame they
// show, then hand the panel back as it was. The sound of a whole match stays under full scale.

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/services/Haptics.h"
#include "engine/services/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "football/FullTimePanel.h"
#include "football/HighlightsReplay.h"
#include "football/MatchRecorder.h"
#include "football/MatchStats.h"
#include "football/ScorerTimeHUD.h"
#include "tests/game/MatchScene.h"

using namespace football;
using matchtest::MatchScene;
using S = CoreGame::InGameState;

namespace {

struct Played {
  std::vector<std::pair<bool, double>> goals;  // side (local) and game time of each goal state
  double whistleAt = -1;
};

// To the panel, noting when each goal sequence began and for which side.
Played playMatch(MatchScene& m) {
  Played p;
  CoreGame* core = m.core();
  int local = 0, visit = 0;
  for (int i = 0; i < 30 * 400 && !(core->end && m.world().clock().time > p.whistleAt + 7); ++i) {
    m.frames(1);
    if (core->score_local > local || core->score_visiting > visit) {
      EXPECT_TRUE(core->GetState() == S::PRE_GOAL || core->GetState() == S::GOAL);
      p.goals.push_back({core->score_local > local, m.world().clock().time});
      local = core->score_local;
      visit = core->score_visiting;
    }
    if (core->end && p.whistleAt < 0) p.whistleAt = m.world().clock().time;
  }
  return p;
}

}  // namespace

TEST(MatchFeel, TheUsersKicksSavesAndGoalsBuzzUnlessVibrationIsOff) {
  uint32_t buzzed[2] = {0, 0};
  for (const int on : {1, 0}) {
    MatchScene m(3, /*autopilot=*/true);
    ASSERT_TRUE(m.loaded());
    pitch::Settings::setInt("Vibration", on);
    const uint32_t before = pitch::haptics::pulsesAsked();
    m.kickOff();
    const Played played = playMatch(m);
    buzzed[on] = pitch::haptics::pulsesAsked() - before;
    if (on) {
      // Every goal, and the user's side's kicks beside them.
      EXPECT_GT(buzzed[on], played.goals.size());
    }
  }
  EXPECT_GT(buzzed[1], 0u);
  EXPECT_EQ(buzzed[0], 0u) << "a buzz with \"Vibration\" at 0";
}

TEST(MatchRecord, StatisticsClipsAndHighlightsOfWholeMatches) {
  int replayedFrames = 0;
  for (uint64_t seed : {3, 5, 9}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    MatchScene m(seed, /*autopilot=*/true, nullptr, /*captureAudio=*/seed == 3);
    ASSERT_TRUE(m.loaded());
    auto* recorder = m.world().findObjectOfType<MatchRecorder>();
    auto* stats = m.world().findObjectOfType<MatchStats>();
    ASSERT_TRUE(recorder && stats);
    m.frames(30);
    const size_t ring = recorder->ringBytes();
    EXPECT_GT(ring, 0u);

    const Played played = playMatch(m);
    CoreGame* core = m.core();
    ASSERT_TRUE(core->end);
    EXPECT_EQ(recorder->ringBytes(), ring);  // the ring never grows

    // The statistics add up.
    EXPECT_EQ(stats->possession(true) + stats->possession(false), 100);
    EXPECT_EQ(stats->local.goals, core->score_local);
    EXPECT_EQ(stats->visit.goals, core->score_visiting);
    for (const MatchStats::Side* s : {&stats->local, &stats->visit}) {
      // Every goal but one the other side put in its own net was on target.
      int ownGoals = 0;
      for (const MatchStats::GoalEntry& g : stats->goals) ownGoals += g.ownGoal && g.local == (s == &stats->local);
      EXPECT_LE(s->onTarget, s->shots);
      EXPECT_GE(s->onTarget, s->goals - ownGoals);
    }
    EXPECT_GT(stats->local.possessionSteps + stats->visit.possessionSteps, 0);
    ASSERT_EQ(stats->goals.size(), played.goals.size());
    for (size_t i = 0; i < played.goals.size(); ++i) {
      EXPECT_EQ(stats->goals[i].local, played.goals[i].first);
      EXPECT_NEAR(stats->goals[i].gameTime, played.goals[i].second, 0.05);
      EXPECT_FALSE(stats->goals[i].scorer.empty());
      EXPECT_GE(stats->goals[i].minute, 1);
      EXPECT_LE(stats->goals[i].minute, 61);
    }
    const pitch::json block = stats->toJson();
    EXPECT_EQ(block["goals"].size(), played.goals.size());
    EXPECT_EQ(block["local"]["goals"], core->score_local);

    // One clip per goal: six seconds before it (or the whole match so far) and two after.
    ASSERT_EQ(recorder->goals().size(), played.goals.size());
    for (const MatchRecorder::GoalClip& g : recorder->goals()) {
      ASSERT_FALSE(g.frames.empty());
      EXPECT_NEAR(g.frames.front().time, std::max(0.0, g.goalTime - 6), 0.1);
      if (g.goalTime + 2 < played.whistleAt) {
        EXPECT_NEAR(g.frames.back().time, g.goalTime + 2, 0.1);
      }
    }

    // The panel shows the Highlights button only after goals.
    pitch::GameObject* button = m.world().find("Canvas/complete/Card/Stats/Highlights");
    EXPECT_EQ(button != nullptr, !played.goals.empty());
    if (seed == 3) {
      const float peak = m.world().system<pitch::AudioSystem>()->mixer().highestPeak();
      EXPECT_GT(peak, 0.1f);  // the match was heard
      EXPECT_LT(peak, 1.0f);
      std::cout << "[ mixer    ] loudest sample of the match: " << peak << "\n";
    }
    if (!button) continue;

    // The highlights: every frame shown is a recorded frame, exactly.
    auto* replay = m.world().findObjectOfType<HighlightsReplay>();
    ASSERT_TRUE(replay);
    const int scoreL = core->score_local, scoreV = core->score_visiting;
    const std::string stored =
        pitch::Settings::getString("ScoreLocal") + std::to_string(pitch::Settings::getInt("ScoreLocal"));
    auto* clockHud = m.world().findObjectOfType<ScorerTimeHUD>();
    ASSERT_TRUE(clockHud);
    auto* clockText = clockHud->gameObject()->getComponentInChildren<pitch::ui::Text>(true);
    ASSERT_TRUE(clockText);
    const std::string finalTime = clockText->text;
    const float whistleTime = clockHud->timeMatch;
    pitch::GameObject* marker = m.world().find("PlayerSelected");
    ASSERT_TRUE(marker);
    // The press, then the release that starts the replay: the game stands still from there.
    const pitch::Vec2 at = button->getComponent<pitch::ui::RectTransform>()->screenRect().center();
    pitch::input::pushTouchDown(7, at);
    m.frames(1);
    const pitch::Vec3 ballBefore = m.ball()->transform()->position();
    pitch::input::pushTouchUp(7, at);
    m.frames(1);
    ASSERT_TRUE(replay->playing());
    EXPECT_TRUE(m.world().find("Canvas/Highlights"));
    int goalsSeen = 0, last = -1;
    bool slow = false, behind = false;
    // About twelve seconds a goal, slow motion included; a match of many goals takes longer.
    const int replayFrames = 30 * (20 + 15 * static_cast<int>(recorder->goals().size()));
    for (int i = 0; i < replayFrames && replay->playing(); ++i) {
      const auto& clip = recorder->goals()[static_cast<size_t>(replay->goal())];
      if (replay->goal() != last) {
        ++goalsSeen;
        last = replay->goal();
      }
      ASSERT_GE(replay->shownFrame(), 0);
      // The live game's ring would mark whoever the user controls now among the replayed players.
      ASSERT_FALSE(marker->activeInHierarchy());
      const MatchRecorder::Frame& f = clip.frames[static_cast<size_t>(replay->shownFrame())];
      for (size_t b = 0; b < recorder->bodies().size(); ++b) {
        const pitch::Transform* t = recorder->bodies()[b]->transform();
        ASSERT_EQ(t->position(), f.bodies[b].position) << "body " << b << " frame " << replay->shownFrame();
        ASSERT_EQ(t->rotation(), f.bodies[b].rotation) << "body " << b;
      }
      // The clock reads the recorded moment, not the whistle's time.
      const int t = static_cast<int>(f.matchTime * 100.0f);
      char shown[16];
      std::snprintf(shown, sizeof shown, "%02d:%02d", t / 6000, (t % 6000) / 100);
      ASSERT_EQ(clockText->text, shown) << "frame " << replay->shownFrame();
      slow |= replay->slowNow();
      behind |= replay->behindGoalNow();
      ++replayedFrames;
      m.frames(1);
    }
    EXPECT_FALSE(replay->playing());
    EXPECT_EQ(clockText->text, finalTime) << "the clock's own time again";
    EXPECT_EQ(clockHud->timeMatch, whistleTime);
    EXPECT_EQ(goalsSeen, static_cast<int>(recorder->goals().size()));
    EXPECT_TRUE(slow);
    EXPECT_TRUE(behind);
    // Back to the panel as it was: nothing of the match moved.
    EXPECT_EQ(m.world().find("Canvas/complete")->transform()->localScale().x, 1);
    EXPECT_FALSE(m.world().find("Canvas/Highlights"));
    EXPECT_TRUE(marker->activeInHierarchy());
    EXPECT_TRUE(m.world().find("Canvas/complete/Card/Stats/Highlights"));
    EXPECT_EQ(pitch::Time::timeScale(), 1);
    EXPECT_EQ(m.ball()->transform()->position(), ballBefore);
    EXPECT_EQ(core->score_local, scoreL);
    EXPECT_EQ(core->score_visiting, scoreV);
    EXPECT_EQ(pitch::Settings::getString("ScoreLocal") + std::to_string(pitch::Settings::getInt("ScoreLocal")), stored);

    // A tap skips: from the first goal straight on, and after the last, back to the panel.
    ASSERT_TRUE(matchtest::tapElement(m, button));
    for (size_t g = 0; g < recorder->goals().size(); ++g) {
      ASSERT_TRUE(replay->playing());
      ASSERT_TRUE(matchtest::tapElement(m, m.world().find("Canvas/Highlights")));
    }
    EXPECT_FALSE(replay->playing());
  }
  EXPECT_GT(replayedFrames, 100);
}
