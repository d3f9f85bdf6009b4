// The match controller: the clock at the physics step, the final whistle and its panels, the
// final-minutes sound, the goal and kick-off sequence, and the state-change delay.

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/CupPath.h"
#include "tests/game/MatchScene.h"
#include "tests/support/TestTypes.h"

using namespace football;

using matchtest::MatchScene;
using S = CoreGame::InGameState;
using PS = Player::Player_State;

namespace {

// Counts the fixed steps that really ran, so the clock is judged per step and not per frame.
class StepCounter : public pitch::Component {
 public:
  int steps = 0;
  void fixedUpdate() override { ++steps; }
};

bool active(MatchScene& m, const char* path) {
  pitch::GameObject* go = m.world().find(path);
  return go != nullptr;  // find() sees active objects only
}

// The match after the kick-off, with a clock that no longer moves by itself so that tests can
// set the match time.
void playWithHeldClock(MatchScene& m) {
  m.kickOff();
  ASSERT_EQ(m.core()->GetState(), S::PLAYING);
  m.clock()->timeMatchOptions = 1000000000;
}

}  // namespace

static void registerStepCounter() { testsupport::registerOnce<StepCounter>("StepCounter"); }

TEST(MatchClock, ReadsMinutesAndSecondsAfterEachFixedStep) {
  registerStepCounter();
  // 0.72 match seconds per 0.02 s step at the default length of 5, accumulated in single
  // precision as the clock does: 83 steps are 59.76 s, 84 steps 60.48 s.
  struct Case {
    int length, steps, minutes, seconds;
    const char* text;
  };
  const Case cases[] = {
      {5, 1, 0, 0, "00:00"},     {5, 83, 0, 59, "00:59"},   {5, 84, 1, 0, "01:00"},   {5, 5083, 60, 59, "60:59"},
      {5, 5084, 61, 0, "61:00"}, {10, 166, 0, 59, "00:59"}, {10, 167, 1, 0, "01:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "length " << c.length << ", " << c.steps << " steps");
    const scenetest::DataDir dir;
    pitch::Settings::open(dir.path());
    pitch::Settings::setInt("TimeMatch", c.length);
    pitch::World w;
    w.clock().fixedDeltaTime = 0.02f;
    auto* core = w.createObject("InGame")->addComponent<CoreGame>();
    pitch::GameObject* label = w.createObject("Clock");
    auto* text = label->addComponent<pitch::ui::Text>();
    auto* hud = label->addComponent<ScorerTimeHUD>();
    auto* counter = w.createObject("Counter")->addComponent<StepCounter>();
    core->state = S::PLAYING;
    while (counter->steps < c.steps) w.frame(0.02);
    EXPECT_EQ(counter->steps, c.steps);
    EXPECT_EQ(hud->minutes, c.minutes);
    EXPECT_EQ(hud->seconds, c.seconds);
    EXPECT_EQ(text->text, c.text);
  }
}

TEST(MatchClock, StoredLengthIsTakenWithinItsRange) {
  struct Case {
    int stored;
    int used;
  };
  const Case cases[] = {{1, 1}, {5, 5}, {30, 30}, {31, 30}, {2147483647, 30}, {0, 5}, {-7, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored);
    const scenetest::DataDir dir;
    pitch::resetProcessState();
    pitch::log::setEcho(false);
    pitch::Settings::open(dir.path());
    pitch::Settings::setInt("TimeMatch", c.stored);
    pitch::World w;
    w.createObject("InGame")->addComponent<CoreGame>();
    auto* hud = w.createObject("Clock")->addComponent<ScorerTimeHUD>();
    w.frame(0.02);
    EXPECT_EQ(hud->timeMatchOptions, c.used);
    EXPECT_EQ(pitch::log::contains("\"TimeMatch\""), c.used != c.stored);
  }
}

TEST(MatchClock, StandsStillOutsidePlay) {
  registerStepCounter();
  MatchScene m;
  ASSERT_TRUE(m.loaded());
  m.seconds(3);  // before the kick-off the controller shows the pitch
  EXPECT_EQ(m.core()->GetState(), S::CAMERA_SHOW);
  EXPECT_EQ(m.clock()->timeMatch, 0);
  m.kickOff();
  m.seconds(1);
  const float running = m.clock()->timeMatch;
  EXPECT_NEAR(running, 36 * (1 + 1.0 / 30), 1.5);  // 36 match seconds per second of play
  m.core()->state = S::GOAL;
  m.seconds(1);
  EXPECT_EQ(m.clock()->timeMatch, running);
}

TEST(MatchFlow, FinalWhistleAndFinalMinutesSoundByTheClock) {
  registerStepCounter();
  struct Case {
    float timeMatch;
    int bFirstHalf;
    bool ends;
    bool finalSound;
  };
  const Case cases[] = {
      {3059.9f, 0, false, false},  // 50:59: no sound yet
      {3060.0f, 0, false, true},   // minute 51: the final minutes start
      {3659.9f, 0, false, true},   // 60:59 plays on
      {3660.0f, 0, true, true},    // minute 61: final whistle
      {5000.0f, 1, false, true},   // held back while bFirstHalf is set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "match time " << c.timeMatch << ", bFirstHalf " << c.bFirstHalf);
    MatchScene m;
    ASSERT_TRUE(m.loaded());
    playWithHeldClock(m);
    CoreGame* core = m.core();
    core->bFirstHalf = c.bFirstHalf;
    m.clock()->timeMatch = c.timeMatch;
    m.frames(3);
    EXPECT_EQ(core->end, c.ends);
    EXPECT_EQ(core->playedFinalSound, c.finalSound);
    auto* source = core->getComponent<pitch::AudioSource>();
    EXPECT_EQ(source->isPlaying(), c.finalSound);
    if (c.finalSound) {
      EXPECT_EQ(source->clip, "final_minutes");
      EXPECT_EQ(source->loop, !c.ends);  // the whistle lets the last loop play out
    }
    EXPECT_EQ(pitch::Settings::hasKey("ScoreLocal"), c.ends);
    EXPECT_EQ(active(m, "Canvas/HUD"), !c.ends);  // the score bar and the pause button with it
    EXPECT_EQ(active(m, "DualJoysticks"), !c.ends);
    if (c.ends) {
      // The clock is not part of what the whistle hides, and it holds the whistle's time while
      // the state stays PLAYING under the end panel.
      m.clock()->timeMatchOptions = 5;
      const float before = m.clock()->timeMatch;
      const std::string shown = m.clock()->getComponent<pitch::ui::Text>()->text;
      m.seconds(10);
      EXPECT_EQ(core->state, CoreGame::InGameState::PLAYING);
      EXPECT_EQ(m.clock()->timeMatch, before);
      EXPECT_EQ(m.clock()->getComponent<pitch::ui::Text>()->text, shown);
      EXPECT_EQ(shown, "61:00");
    }
  }
}

TEST(MatchFlow, FinalWhistleStoresTheScoreAndShowsTheResult) {
  registerStepCounter();
  struct Case {
    int local, visit;
    bool cup;
    int stage;
    bool win, lose, draw, next, again, normal, congrats;
  };
  const Case cases[] = {
      // local visit cup stage | win  lose   draw   next   again  normal congrats
      {2, 1, false, 0, true, false, false, false, true, true, false},  // friendly win
      {2, 1, true, 2, true, false, false, true, true, false, false},   // cup win
      {3, 0, true, 4, true, false, false, true, true, false, false},   // a semi-final won: on to the next
      {3, 0, true, 6, true, false, false, false, false, false, true},  // the final won: the cup is won
      {3, 0, true, 9, true, false, false, false, false, false, true},  // past the final counts as the final
      {1, 0, false, 6, true, false, false, false, false, true, true},  // stage index alone counts
      {0, 1, false, 0, false, true, false, false, true, true, false},  // loss
      {0, 0, false, 0, false, false, true, false, true, true, false},  // draw 0:0
      {2, 2, true, 3, false, false, true, false, true, true, false},   // draw in the cup
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.local << ":" << c.visit << (c.cup ? " cup" : " friendly") << " stage "
                                    << c.stage);
    MatchScene m;
    ASSERT_TRUE(m.loaded());
    kit::CupPath::cup = c.cup;
    kit::CupPath::stageIndex = c.stage;
    playWithHeldClock(m);
    CoreGame* core = m.core();
    core->score_local = c.local;
    core->score_visiting = c.visit;
    m.clock()->timeMatch = 3660;
    m.frames(2);

    ASSERT_TRUE(core->end);
    EXPECT_EQ(pitch::Settings::getInt("ScoreLocal", -1), c.local);
    EXPECT_EQ(pitch::Settings::getInt("ScoreVisit", -1), c.visit);
    EXPECT_EQ(active(m, "Canvas/complete/Card/Youwin"), c.win);
    EXPECT_EQ(active(m, "Canvas/complete/Card/Youlose"), c.lose);
    EXPECT_EQ(active(m, "Canvas/complete/Card/DrawPanel"), c.draw);
    EXPECT_EQ(active(m, "winaudio"), c.win);
    EXPECT_EQ(pitch::log::contains("Draw "), c.draw);
    if (c.win) {
      EXPECT_EQ(active(m, "Canvas/complete/Card/Youwin/nextButton"), c.next);
      EXPECT_EQ(active(m, "Canvas/complete/Card/Youwin/againButton"), c.again);
      EXPECT_EQ(active(m, "Canvas/complete/Card/Youwin/normalButtons"), c.normal);
      EXPECT_EQ(active(m, "Canvas/complete/Card/Youwin/congratsMessage"), c.congrats);
    }
    if (c.lose) {
      EXPECT_FALSE(core->nextButton->activeSelf());
    }

    // The winners celebrate; on a draw nobody does and the states stop changing.
    m.seconds(0.5);
    const bool localWon = c.local > c.visit, visitWon = c.local < c.visit;
    EXPECT_EQ(m.anim(m.local(0))->isPlaying("win"), localWon);
    EXPECT_EQ(m.anim(m.visit(0))->isPlaying("win"), visitWon);
    const PS before = m.local(3)->state;
    m.seconds(0.5);
    EXPECT_EQ(m.local(3)->state, before);

    // The end-of-match routine: a celebration after 1 s, gone after 4 s, then the complete
    // panel and silence.
    m.seconds(0.2);
    EXPECT_EQ(active(m, "Canvas/celebratingMY"), localWon);
    EXPECT_EQ(active(m, "Canvas/celebratingEnemy"), !localWon);
    // The whistle's banner stands below the frozen clock, not over it.
    const pitch::Rect banner = m.world()
                                   .find(localWon ? "Canvas/celebratingMY" : "Canvas/celebratingEnemy")
                                   ->getComponent<pitch::ui::RectTransform>()
                                   ->screenRect();
    const pitch::Rect clock =
        m.world().find("Canvas/ClockBack")->getComponent<pitch::ui::RectTransform>()->screenRect();
    EXPECT_LT(banner.yMax(), clock.y) << "banner top " << banner.yMax() << ", clock bottom " << clock.y;
    m.seconds(3.2);
    EXPECT_FALSE(core->celebratingMY);
    EXPECT_FALSE(core->celebratingEnemy);
    EXPECT_FALSE(active(m, "fifaaudio"));
    m.seconds(1.2);
    ASSERT_TRUE(core->completepanel);
    EXPECT_EQ(core->completepanel->transform()->localScale(), pitch::Vec3::one());
    // One panel: the final score and the one result, with the result's own buttons.
    auto* finalScore = m.world().find("Canvas/complete/Card/Final/Score")->getComponent<pitch::ui::Text>();
    EXPECT_EQ(finalScore->text, std::to_string(c.local) + "    " + std::to_string(c.visit));
    int results = 0;
    for (const char* panel : {"Youwin", "Youlose", "DrawPanel"})
      results += active(m, (std::string("Canvas/complete/Card/") + panel).c_str()) ? 1 : 0;
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(active(m, "Canvas/loadingads"));
    EXPECT_EQ(pitch::AudioListener::volume(), 0);
    EXPECT_EQ(core->a, 1);
    EXPECT_EQ(core->GetState(), S::PLAYING);
  }
}

TEST(MatchFlow, GoalSequenceCelebratesPausesAndGivesTheBallToTheConcedingKeeper) {
  registerStepCounter();
  for (const bool byLocal : {true, false}) {
    SCOPED_TRACE(byLocal ? "local goal" : "computer goal");
    MatchScene m;
    ASSERT_TRUE(m.loaded());
    m.kickOff();
    m.seconds(2);
    CoreGame* core = m.core();
    // What the goal trigger writes.
    (byLocal ? core->score_local : core->score_visiting) += 1;
    core->scoredbylocal = byLocal;
    core->scoredbyvisiting = !byLocal;
    core->timeToChangeState = 0;
    core->state = S::PRE_GOAL;

    m.frames(1);
    ASSERT_EQ(core->GetState(), S::GOAL);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(m.local(i)->state, byLocal ? PS::CELEBRATION : PS::SAD);
      EXPECT_EQ(m.visit(i)->state, byLocal ? PS::SAD : PS::CELEBRATION);
    }

    // Paused (time scale 0) the kick-off pause does not run down; resumed it goes on.
    m.seconds(1);
    pitch::Time::setTimeScale(0);
    const float left = core->timeToKickOff;
    m.frames(300);
    EXPECT_EQ(core->GetState(), S::GOAL);
    EXPECT_EQ(core->timeToKickOff, left);
    pitch::Time::setTimeScale(1);

    std::vector<S> seen{S::GOAL};
    pitch::GameObject* keeperWithBall = nullptr;
    bool kinematic = false;
    for (int f = 0; f < 200 && core->GetState() != S::PLAYING; ++f) {
      m.frames(1);
      if (core->GetState() != seen.back()) seen.push_back(core->GetState());
      if (core->GetState() == S::KICK_OFF) {
        keeperWithBall = m.ball()->owner.get();
        kinematic = m.ball()->body()->isKinematic();
      }
    }
    EXPECT_EQ(seen, (std::vector<S>{S::GOAL, S::PREPARE_TO_KICK_OFF, S::KICK_OFF, S::PLAYING}));
    EXPECT_EQ(keeperWithBall, byLocal ? core->GoalKeeper_Opponent.get() : core->goalkeeper.get());
    EXPECT_TRUE(kinematic);
    EXPECT_FALSE(core->scoredbylocal || core->scoredbyvisiting);
    EXPECT_EQ(core->timeToKickOff, 4);
    // Back to play from the kick-off spots.
    for (int i = 0; i < 10; ++i) {
      Player* p = m.local(i);
      const pitch::Vec3 at = p->transform()->position();
      EXPECT_LT(pitch::Vec3::distance({at.x, 0, at.z}, {p->initialPosition.x, 0, p->initialPosition.z}), 0.5f);
    }
  }
}

TEST(MatchFlow, StateChangeDelayHoldsTheMachineAndTheFinalWhistle) {
  registerStepCounter();
  for (const S held : {S::PLAYING, S::PRE_GOAL}) {
    SCOPED_TRACE(held == S::PLAYING ? "final whistle" : "goal sequence");
    MatchScene m;
    ASSERT_TRUE(m.loaded());
    playWithHeldClock(m);
    CoreGame* core = m.core();
    m.clock()->timeMatch = 3700;  // past minute 61
    core->timeToChangeState = 2;  // as a line trigger sets it
    core->state = held;
    m.seconds(1.9);
    EXPECT_FALSE(core->end);
    EXPECT_EQ(core->GetState(), held);
    m.seconds(0.2);
    EXPECT_EQ(core->end, held == S::PLAYING);
    EXPECT_EQ(core->GetState(), held == S::PLAYING ? S::PLAYING : S::GOAL);
  }
}
