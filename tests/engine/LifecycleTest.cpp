#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/TestTypes.h"

using namespace pitch;

namespace {
std::vector<std::string>* gCalls = nullptr;

struct Recorder : Component {
  void say(const char* what) {
    if (gCalls) gCalls->push_back(name() + "." + what);
  }
  void awake() override { say("awake"); }
  void onEnable() override { say("enable"); }
  void start() override { say("start"); }
  void fixedUpdate() override { say("fixed"); }
  void update() override { say("update"); }
  void lateUpdate() override { say("late"); }
  void onDisable() override { say("disable"); }
  void onDestroy() override { say("destroy"); }
};

// Spawns a child in its first update and destroys it in its third.
struct Spawner : Component {
  int frames = 0;
  Ref<GameObject> spawned;
  void update() override {
    ++frames;
    if (frames == 1) {
      spawned = world().createObject("S");
      spawned->addComponent<Recorder>();
    } else if (frames == 3) {
      world().destroy(spawned.get());
    }
  }
};

class Probe final : public System {
 public:
  void fixedStep(World&, float) override {
    if (gCalls) gCalls->push_back("physics");
  }
  void animate(World&, float) override {
    if (gCalls) gCalls->push_back("animate");
  }
  void draw(World&) override {
    if (gCalls) gCalls->push_back("draw");
  }
};

void registerRecorder() { testsupport::registerOnce<Recorder>("Recorder"); }

struct LifecycleTest : testing::Test {
  std::vector<std::string> calls;
  void SetUp() override {
    registerRecorder();
    gCalls = &calls;
  }
  void TearDown() override { gCalls = nullptr; }
};
}  // namespace

TEST_F(LifecycleTest, FullFrameOrderOverSeveralFrames) {
  World w;
  Probe probe;
  w.addSystem(&probe);
  w.clock().fixedDeltaTime = 0.02f;
  GameObject* a = w.createStaged("A", nullptr);
  a->addComponent<Recorder>();
  GameObject* b = w.createStaged("B", a->transform());
  b->addComponent<Recorder>();
  w.adoptStaged({a});
  w.frame(0.02);  // one fixed step
  w.frame(0.01);  // none: the accumulator holds 0.01
  w.frame(0.03);  // two
  const std::vector<std::string> want = {
      "A.awake",  "A.enable", "B.awake", "B.enable",                                     // load
      "A.start",  "B.start",  "A.fixed", "B.fixed",  "physics", "A.update", "B.update",  // frame 1
      "animate",  "A.late",   "B.late",  "draw",                                         //
      "A.update", "B.update", "animate", "A.late",   "B.late",  "draw",                  // frame 2
      "A.fixed",  "B.fixed",  "physics", "A.fixed",  "B.fixed", "physics",               // frame 3
      "A.update", "B.update", "animate", "A.late",   "B.late",  "draw",                  //
  };
  EXPECT_EQ(calls, want);
}

TEST_F(LifecycleTest, CreatedActivatedDeactivatedAndDestroyedMidFrame) {
  World w;
  w.clock().fixedDeltaTime = 10;  // no fixed steps in this test
  GameObject* host = w.createObject("Host");
  host->addComponent<Spawner>();
  w.frame(1.0 / 60);  // spawns: wakes at once, starts next frame
  EXPECT_EQ(calls, (std::vector<std::string>{"S.awake", "S.enable"}));
  calls.clear();
  w.frame(1.0 / 60);
  EXPECT_EQ(calls, (std::vector<std::string>{"S.start", "S.update", "S.late"}));
  calls.clear();
  w.frame(1.0 / 60);  // destroyed in the third update: still updated this frame, gone at its end
  EXPECT_EQ(calls, (std::vector<std::string>{"S.update", "S.late", "S.disable", "S.destroy"}));
  EXPECT_EQ(w.find("S"), nullptr);

  calls.clear();
  GameObject* late = w.createObject("L");
  late->setActive(false);
  late->addComponent<Recorder>();  // inactive: does not wake yet
  EXPECT_TRUE(calls.empty());
  late->setActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"L.awake", "L.enable"}));
  late->setActive(false);
  late->setActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"L.awake", "L.enable", "L.disable", "L.enable"}));
  late->getComponent<Recorder>()->setEnabled(false);
  calls.clear();
  w.frame(1.0 / 60);  // disabled before it ever started: no start, no update
  EXPECT_TRUE(calls.empty());
}

TEST(Time, ScaleFixedStepsAndLargestFrame) {
  registerRecorder();
  World w;
  struct Counter : Component {
    int fixed = 0;
    float seenDt = 0;
    void fixedUpdate() override {
      ++fixed;
      seenDt = Time::deltaTime();
    }
  };
  Counter* c = w.createObject("c")->addComponent<Counter>();
  w.clock().fixedDeltaTime = 0.02f;
  w.frame(0.02);
  EXPECT_EQ(c->fixed, 1);
  EXPECT_FLOAT_EQ(c->seenDt, 0.02f);  // the fixed step inside a fixed handler

  Time::setTimeScale(0);
  for (int i = 0; i < 100; ++i) w.frame(0.02);
  EXPECT_EQ(c->fixed, 1);
  EXPECT_EQ(Time::deltaTime(), 0);

  Time::setTimeScale(0.5f);
  for (int i = 0; i < 100; ++i) w.frame(0.02);
  EXPECT_EQ(c->fixed, 51);

  // A near-frozen game keeps running frames without stalling or catching up in a burst.
  Time::setTimeScale(0.000001f);
  const double before = w.clock().time;
  for (int i = 0; i < 10000; ++i) w.frame(1.0 / 60);
  EXPECT_EQ(c->fixed, 51);
  EXPECT_NEAR(w.clock().time - before, 10000 / 60.0 * 1e-6, 1e-9);
  EXPECT_LT(w.clock().accumulator, 0.02);

  Time::setTimeScale(1);
  Time::setMaximumDeltaTime(0.1f);
  w.frame(5.0);  // a long stall is simulated as the largest frame time
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5.0f);
  EXPECT_EQ(c->fixed, 56);
}

TEST(Time, ScaleSetByThisFramesInputRulesThisFrame) {
  registerRecorder();
  World w;
  // A pause button: the interface handles its click while the frame polls input.
  struct Clicks : System {
    float press = -1;  // the time scale a click sets on the next frame, or none
    void beginFrame(World&) override {
      if (press >= 0) Time::setTimeScale(press);
      press = -1;
    }
  } clicks;
  // Like the ball's pass assist, a fixed step that puts the time scale back to 1.
  struct Assist : Component {
    int steps = 0;
    void fixedUpdate() override {
      ++steps;
      Time::setTimeScale(1);
    }
  };
  w.addSystem(&clicks);
  Assist* a = w.createObject("assist")->addComponent<Assist>();
  w.clock().fixedDeltaTime = 0.02f;
  Time::setTimeScale(1);
  w.frame(0.02);
  ASSERT_EQ(a->steps, 1);

  clicks.press = 0;
  w.frame(0.02);
  EXPECT_EQ(a->steps, 1) << "a fixed step ran in the frame of the pause";
  EXPECT_EQ(Time::deltaTime(), 0);
  const double paused = w.clock().time;
  for (int i = 0; i < 300; ++i) w.frame(0.02);
  EXPECT_EQ(a->steps, 1);
  EXPECT_EQ(w.clock().time, paused);

  clicks.press = 1;
  w.frame(0.02);
  EXPECT_EQ(a->steps, 2);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
  w.removeSystem(&clicks);
}
