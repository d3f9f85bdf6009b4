/*
 * Drives coroutines through a world one fixed frame at a time and checks when they resume. A test
 * component writes to its own log from its update methods and its routines, so the order of
 * entries shows where in a frame a routine continues: after update, before lateUpdate, or after
 * both for an end-of-frame wait. The remaining tests cover time scale, nesting and the ways a
 * routine ends.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/TestTypes.h"

using namespace pitch;

namespace {
constexpr double kFrame = 0.1;  // ten frames a second keeps the arithmetic readable

struct Steps : Component {
  std::vector<std::string> log;
  bool flag = false;

  Routine timed() {
    log.push_back("begin");
    co_await WaitSeconds{0.25f};
    // Logs the time in rounded tenths, so 0.4 s prints as 4 despite floating-point error.
    log.push_back("after 0.25 s at " + std::to_string(static_cast<int>(Time::time() * 10 + 0.5)));
    co_await nextFrame();
    log.push_back("next frame");
    co_await WaitUntil([this] { return flag; });
    log.push_back("flag");
  }
  Routine child() {
    co_await WaitSeconds{0.2f};
    log.push_back("child done");
  }
  Routine parent() {
    log.push_back("parent begins");
    co_await child();
    log.push_back("parent resumes");
  }
  Routine real() {
    co_await WaitRealSeconds{0.3f};
    log.push_back("real");
  }
  Routine endOfFrame() {
    co_await waitEndOfFrame();
    log.push_back("end of frame");
  }
  Routine forever() {
    for (;;) {
      co_await nextFrame();
      log.push_back("tick");
    }
  }
  void update() override { log.push_back("update"); }
  void lateUpdate() override { log.push_back("late"); }
};

// Gives the timed routine a handler name, which starting it by string depends on.
void registerSteps() {
  testsupport::registerOnce<Steps>("Steps", [](auto& t) { t.handler("timed", &Steps::timed); });
}

// Supplies a world with one started component. The setup frame leaves the clock at 0.1 s, and its
// log entries are cleared.
struct RoutineTest : testing::Test {
  World w;
  Steps* s = w.createObject("s")->addComponent<Steps>();
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.frame(kFrame);
  }
  void SetUp() override {
    registerSteps();
    frames(1);  // started
    s->log.clear();
  }
};
}  // namespace

TEST_F(RoutineTest, WaitsForSecondsFramesAndConditions) {
  s->startRoutine(s->timed());
  EXPECT_EQ(s->log, (std::vector<std::string>{"begin"}));  // runs at once to the first wait
  s->log.clear();
  // The wait starts at 0.1 s and is due at 0.35, so the frame at 0.3 is too early and the one at
  // 0.4 resumes it.
  frames(3);  // time 0.2 .. 0.4: the wait ends in the frame where 0.25 s have passed
  EXPECT_EQ(s->log,
            (std::vector<std::string>{"update", "late", "update", "late", "update", "after 0.25 s at 4", "late"}));
  s->log.clear();
  // The first frame passes the one-frame wait. The second finds the flag still false and logs
  // nothing from the routine.
  frames(2);
  EXPECT_EQ(s->log, (std::vector<std::string>{"update", "next frame", "late", "update", "late"}));
  s->flag = true;
  s->log.clear();
  frames(1);
  EXPECT_EQ(s->log, (std::vector<std::string>{"update", "flag", "late"}));
  EXPECT_EQ(w.routineCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsHoldAtTimeScaleZeroRealWaitsDoNot) {
  s->startRoutine(s->child());
  s->startRoutine(s->real());
  Time::setTimeScale(0);
  // Five frames are 0.5 s of real time, enough for the 0.3 s wait, while scaled time stands still.
  frames(5);
  EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "child done"), 0);
  EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "real"), 1);
  Time::setTimeScale(1);
  frames(3);
  EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "child done"), 1);
}

TEST_F(RoutineTest, AwaitingARoutineAndEndOfFrame) {
  s->startRoutine(s->parent());
  s->startRoutine(s->endOfFrame());
  frames(1);
  EXPECT_EQ(s->log, (std::vector<std::string>{"parent begins", "update", "late", "end of frame"}));
  s->log.clear();
  // The child's 0.2 s run from 0.1 to 0.3 s, the first of these frames. The parent resumes in the
  // same frame, without losing one.
  frames(2);
  EXPECT_EQ(s->log, (std::vector<std::string>{"update", "child done", "parent resumes", "late", "update", "late"}));
}

TEST_F(RoutineTest, StoppedByDeactivationDestructionAndStopAll) {
  s->startRoutine(s->forever());
  frames(2);
  EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "tick"), 2);
  // Deactivation ends the routine at once, and activating the object again does not bring it back.
  s->gameObject()->setActive(false);
  EXPECT_EQ(w.routineCount(), 0u);
  s->gameObject()->setActive(true);
  const RoutineHandle h = s->startRoutine(s->forever());
  EXPECT_TRUE(w.isRoutineRunning(h.id));
  s->stopAllRoutines();
  EXPECT_FALSE(w.isRoutineRunning(h.id));
  s->startRoutine("timed");  // by handler name
  EXPECT_EQ(w.routineCount(), 1u);
  w.destroy(s->gameObject());
  // Destruction is checked after a frame has run, unlike the immediate cases above.
  frames(1);
  EXPECT_EQ(w.routineCount(), 0u);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartAndPersistentRunnerOutlivesScenes) {
  s->gameObject()->setActive(false);
  EXPECT_FALSE(s->startRoutine(s->forever()));
  s->gameObject()->setActive(true);
  int ticks = 0;
  // The counter's address is a parameter because a coroutine copies its parameters into its own
  // frame, while captures would stay in the lambda object.
  auto counter = [](int* n) -> Routine {
    for (;;) {
      co_await nextFrame();
      ++*n;
    }
  };
  w.startPersistentRoutine(counter(&ticks));
  // Removes the fixture's object as well, so its component pointer must not be used from here on.
  w.destroySceneObjects();  // what a scene load does
  EXPECT_EQ(w.find("s"), nullptr);
  frames(3);
  EXPECT_EQ(ticks, 3);
}
