// The animator state machine, on the test controllers in assets/anim/test/controllers/.

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TestTypes.h"

using namespace pitch;

namespace {

// Steps a world in frames of 1/8 s and checks an Animator's state, normalised time, spine pose and
// events. The fixture builds an object with a spine child, an event receiver and an animator, and
// one AnimationSystem supplies the controllers. Parameters set by a test act when the next frame
// tests the transitions, whereas play and setController change the state at once. The step is
// exact in binary, so times add up without rounding.
constexpr double kFrame = 0.125;

class AnimatorEventLog : public Component {
 public:
  int saved = 0;
  void onSaved() { ++saved; }
};

static void registerAnimatorEventLog() {
  testsupport::registerOnce<AnimatorEventLog>("AnimTestAnimatorEventLog",
                                              [](auto& t) { t.handler("Saved", &AnimatorEventLog::onSaved); });
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAnimatorEventLog();
    w.addSystem(&sys);
    keeper = makeKeeper("keeper");
  }
  // Points spine and events at the new object but only returns the animator. state() reads keeper,
  // so a caller that wants the new one there must assign it. Earlier objects stay in the world and
  // keep receiving frames.
  Animator* makeKeeper(const char* controller) {
    GameObject* go = w.createObject("Keeper");
    spine = w.createObject("Spine", go->transform())->transform();
    events = go->addComponent<AnimatorEventLog>();
    Animator* a = go->addComponent<Animator>();
    a->controller = controller;
    return a;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) w.frame(kFrame);
  }
  std::string state() { return std::string(keeper->currentState().name); }

  World w;
  AnimationSystem sys{std::string(PITCHSIDE_ASSETS) + "/anim/test"};
  Animator* keeper = nullptr;
  Transform* spine = nullptr;
  AnimatorEventLog* events = nullptr;
};

TEST_F(AnimatorTest, ATriggerTakesItsTransitionOnceAndIsConsumed) {
  run(1);
  EXPECT_EQ(state(), "idle");
  keeper->setTrigger("newJump");
  EXPECT_TRUE(keeper->getBool("newJump"));
  run(1);
  EXPECT_EQ(state(), "save");
  EXPECT_FALSE(keeper->getBool("newJump"));
  // The clip lasts 0.5 s, so one frame of 0.125 s is a quarter of it.
  EXPECT_FLOAT_EQ(keeper->currentState().normalizedTime, 0.25f);  // entered, then played one frame
  // A trigger set where no transition tests it waits until one does.
  keeper->setTrigger("newJump");
  run(1);
  EXPECT_TRUE(keeper->getBool("newJump"));
  keeper->resetTrigger("newJump");
  EXPECT_FALSE(keeper->getBool("newJump"));
}

TEST_F(AnimatorTest, ConditionsOnEveryParameterTypePickTheirState) {
  struct Case {
    const char* what;
    void (*set)(Animator*);
    const char* expected;
  };
  // Comparisons are strict: a speed of 0.75 passes the threshold for "run", while exactly 0.5
  // stays in "idle".
  const Case cases[] = {
      {"bool true", [](Animator* a) { a->setBool("left", true); }, "dive_left"},
      {"bool false stays", [](Animator* a) { a->setBool("left", false); }, "idle"},
      {"int equals", [](Animator* a) { a->setInteger("zone", 2); }, "zone2"},
      {"int neither", [](Animator* a) { a->setInteger("zone", 3); }, "idle"},
      {"int greater", [](Animator* a) { a->setInteger("zone", 6); }, "zone_high"},
      {"float greater", [](Animator* a) { a->setFloat("speed", 0.75f); }, "run"},
      {"float at the threshold", [](Animator* a) { a->setFloat("speed", 0.5f); }, "idle"},
      {"float less", [](Animator* a) { a->setFloat("speed", -1.0f); }, "crouch"},
      // Both hold: the earlier transition in the file wins.
      {"first wins",
       [](Animator* a) {
         a->setFloat("speed", 1);
         a->setTrigger("newJump");
       },
       "save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new animator for each case keeps parameters and state from leaking between them, and the
    // frame after it settles the animator in "idle" before the parameter is set.
    keeper = makeKeeper("keeper");
    run(1);
    c.set(keeper);
    run(1);
    EXPECT_EQ(state(), c.expected);
  }
}

TEST_F(AnimatorTest, ExitTimeReturnsAfterTheClipAndBlendsOverTheDuration) {
  run(1);
  keeper->setTrigger("newJump");
  run(1);
  run(3);  // save is 0.5 s long: normalised time 1 after four frames in it
  EXPECT_EQ(state(), "save");
  EXPECT_NEAR(spine->localEulerAngles().z, 60.0f, 0.01f);  // a non-looping state holds its end pose
  EXPECT_EQ(events->saved, 1);
  // The exit time was reached at the end of the previous frame, so this one starts the transition.
  // The current state is already the target while the blend runs: 0.125 s of 0.25 s takes the
  // spine halfway from 60 to 0.
  run(1);
  EXPECT_EQ(state(), "idle");
  EXPECT_TRUE(keeper->isInTransition());
  EXPECT_NEAR(spine->localEulerAngles().z, 30.0f, 0.01f);  // halfway through the 0.25 s blend
  run(1);
  EXPECT_FALSE(keeper->isInTransition());
  EXPECT_NEAR(spine->localEulerAngles().z, 0.0f, 0.01f);
  // Still one: fading out of the state must not fire its event again.
  EXPECT_EQ(events->saved, 1);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
  run(1);
  keeper->play("save", 0, 0.6f);
  EXPECT_EQ(state(), "save");
  EXPECT_FLOAT_EQ(keeper->currentState().normalizedTime, 0.6f);
  run(1);
  EXPECT_EQ(events->saved, 0);  // its event lies before the start
  keeper->play("save");
  // Two frames from the start reach normalised time 0.5, which takes in the event that the start
  // at 0.6 had skipped.
  run(2);
  EXPECT_EQ(events->saved, 1);
  // An unknown state is logged and leaves the current one in place.
  keeper->play("nowhere");
  EXPECT_EQ(state(), "save");
  EXPECT_TRUE(log::contains("no state \"nowhere\""));
}

TEST_F(AnimatorTest, SwappingTheControllerResetsParametersAndStates) {
  run(1);
  keeper->setBool("left", true);
  run(1);
  EXPECT_EQ(state(), "dive_left");
  keeper->setController("kicker");
  EXPECT_EQ(keeper->controller, "kicker");
  EXPECT_EQ(state(), "stand");
  log::clear();
  keeper->setBool("left", true);  // gone with the old controller: ignored and said once
  keeper->setBool("left", true);
  EXPECT_FALSE(keeper->getBool("left"));
  // Counted after two writes and a read of the missing parameter, so all three together may log
  // one line.
  size_t said = 0;
  for (const LogLine& l : log::lines()) said += l.text.find("no parameter \"left\"") != std::string::npos;
  EXPECT_EQ(said, 1u);
  keeper->setTrigger("kick");
  run(1);
  EXPECT_EQ(state(), "shoot");
  keeper->setController("keeper");
  EXPECT_EQ(state(), "idle");
  EXPECT_FALSE(keeper->getBool("left"));  // back to its default
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectOnlyWhenApplied) {
  for (bool apply : {true, false}) {
    SCOPED_TRACE(apply);
    Animator* walker = makeKeeper("walker");
    walker->applyRootMotion = apply;
    Transform* t = walker->transform();
    t->setRotation(Quat::euler(0, 90, 0));  // the clip walks forward: world +x
    // Twelve frames are 1.5 s, so the clip wraps once on the way; the movement must carry on
    // across the wrap instead of jumping back to the start.
    run(12);                                // one and a half cycles of one unit each
    EXPECT_EQ(t->position(), apply ? Vec3(1.5f, 0, 0) : Vec3::zero());
  }
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsStill) {
  run(1);
  keeper->setTrigger("newJump");
  keeper->setEnabled(false);
  run(4);
  EXPECT_EQ(state(), "idle");
  // The trigger was set before disabling and must outlast the four idle frames, neither consumed
  // nor dropped, so that the next frame takes its transition.
  keeper->setEnabled(true);
  run(1);
  EXPECT_EQ(state(), "save");
}

}  // namespace
