// Moving and turning objects over a time. Frames are 1/64 s, so 0.5 s is exactly 32 frames.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/Tween.h"
#include "tests/support/TestTypes.h"

using namespace pitch;

namespace {

// A power of two, so repeated steps add up with no rounding error. With 1/60 the sum could fall
// just short of a tween's time and shift its end by a frame, and the tests below compare whole
// frame numbers and exact positions.
constexpr double kFrame = 1.0 / 64;

class TweenDoneLog : public Component {
 public:
  std::vector<uint64_t> frames;
  std::vector<int> args;
  // Notes the frame in which the call arrives as well as the argument, so a test can tell a
  // completion that came late or twice from a correct one.
  void done(int arg) {
    frames.push_back(world().frameIndex());
    args.push_back(arg);
  }
};

// Tweens find the handler by the registered string "Done", which is what the tests pass as
// onComplete; renaming it here means renaming it there.
static void registerTweenDoneLog() {
  testsupport::registerOnce<TweenDoneLog>("TweenTestDoneLog", [](auto& t) { t.handler("Done", &TweenDoneLog::done); });
}

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTweenDoneLog();
    w.addSystem(&tweens);
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) w.frame(kFrame);
  }

  World w;
  TweenSystem tweens;
};

TEST_F(TweenTest, AMoveLandsExactlyOnItsTargetInTheFrameItsTimeIsUp) {
  const Ease curves[] = {Ease::Linear, Ease::EaseInOutSine, Ease::EaseInOutQuad, Ease::EaseInOutExpo,
                         Ease::EaseOutExpo};
  for (Ease curve : curves) {
    SCOPED_TRACE(static_cast<int>(curve));
    GameObject* go = w.createObject("Mover");
    go->transform()->setPosition({1, 0, 0});
    GameObject* receiver = w.createObject("Receiver");
    auto* done = receiver->addComponent<TweenDoneLog>();
    const Vec3 target{1.3f, -0.4f, 7.1f};
    // Taken before the tween starts because the world is shared by all the curves. Each pass runs
    // 31 + 1 + 4 = 36 frames, so the second curve starts 36 frames later and must complete 36
    // frames later too.
    const uint64_t start = w.frameIndex();
    Tween::moveTo(go, {.position = target,
                       .time = 0.5f,
                       .easeType = curve,
                       .onComplete = "Done",
                       .onCompleteTarget = receiver,
                       .onCompleteParams = 9});
    // One frame short of the end. One differing axis is enough below, since a curve that flattens
    // out is already very near the target by now.
    run(31);
    const Vec3 p = go->transform()->position();
    EXPECT_TRUE(p.x != target.x || p.y != target.y || p.z != target.z);
    EXPECT_TRUE(Tween::isTweening(go));
    EXPECT_TRUE(done->frames.empty());
    run(1);
    const Vec3 end = go->transform()->position();
    EXPECT_EQ(end.x, target.x);
    EXPECT_EQ(end.y, target.y);
    EXPECT_EQ(end.z, target.z);
    EXPECT_FALSE(Tween::isTweening(go));
    EXPECT_EQ(done->frames, std::vector<uint64_t>{start + 32});
    EXPECT_EQ(done->args, std::vector<int>{9});
    // A finished tween must stop writing: extra frames neither overshoot nor complete again.
    run(4);
    EXPECT_EQ(go->transform()->position(), target);
  }
}

TEST_F(TweenTest, EasingCurvesStartAtZeroEndAtOneAndShapeTheMiddle) {
  struct Case {
    Ease curve;
    // Expected value at t = 0.25. For instance EaseInQuad gives 0.25² = 0.0625, EaseOutQuad 1 -
    // 0.75² = 0.4375, and EaseInOutSine (1 - cos(45°)) / 2 = 0.1464466.
    float quarter;
  };
  for (Case c :
       {Case{Ease::Linear, 0.25f}, Case{Ease::EaseInOutQuad, 0.125f}, Case{Ease::EaseInOutSine, 0.1464466f},
        Case{Ease::EaseInQuad, 0.0625f}, Case{Ease::EaseOutQuad, 0.4375f}, Case{Ease::EaseInOutExpo, 0.015625f}}) {
    SCOPED_TRACE(static_cast<int>(c.curve));
    // Compared exactly because the plain exponential formula does not reach its ends: half of
    // 2^-10 at t = 0 is small but not 0.
    EXPECT_EQ(ease(c.curve, 0), 0.0f);
    EXPECT_EQ(ease(c.curve, 1), 1.0f);
    EXPECT_NEAR(ease(c.curve, 0.25f), c.quarter, 1e-5f);
  }
}

TEST_F(TweenTest, ALoopStartsOverFromTheStartEveryPeriod) {
  GameObject* go = w.createObject("Scroller");
  auto* done = go->addComponent<TweenDoneLog>();
  Tween::moveTo(go, {.position = {4, 0, 0},
                     .time = 0.5f,
                     .easeType = Ease::Linear,
                     .loopType = TweenLoop::Loop,
                     .onComplete = "Done"});
  run(16);
  EXPECT_EQ(go->transform()->position(), Vec3(2, 0, 0));
  run(16);
  EXPECT_EQ(go->transform()->position().x, 4.0f);  // the end is shown in the frame it is reached
  // Frame 33 is one step of 32 into the second cycle: 4 / 32 = 0.125.
  run(1);
  EXPECT_EQ(go->transform()->position(), Vec3(0.125f, 0, 0));  // then from the start again
  run(31);
  EXPECT_EQ(go->transform()->position().x, 4.0f);
  EXPECT_EQ(done->frames, (std::vector<uint64_t>{32, 64}));  // completion once per cycle
  EXPECT_TRUE(Tween::isTweening(go));
}

TEST_F(TweenTest, LookToTurnsToFaceThePointInTheStatedTime) {
  GameObject* go = w.createObject("Presser");
  go->transform()->setPosition({0, 0, 0});
  Tween::lookTo(go, {.lookTarget = {10, 0, 0}, .time = 0.5f, .easeType = Ease::Linear});
  run(16);
  // Halfway through a linear quarter turn from +Z to +X, the object faces the diagonal between
  // them.
  EXPECT_NEAR(Vec3::angle(go->transform()->forward(), Vec3(1, 0, 1)), 0.0f, 0.05f);
  run(16);
  EXPECT_TRUE(go->transform()->rotation() == Quat::lookRotation({1, 0, 0}));
  EXPECT_FALSE(Tween::isTweening(go));

  // Restricted to the vertical axis, a pitched object keeps its pitch while it turns.
  GameObject* tilted = w.createObject("Tilted");
  tilted->transform()->setRotation(Quat::euler(20, 0, 0));
  // The point lies 3 units up as well, so a turn about all axes would change the pitch; the Y
  // restriction is what keeps 20 degrees. Facing -X is a yaw of 270, as +X is 90.
  Tween::lookTo(tilted, {.lookTarget = {-5, 3, 0}, .time = 0.25f, .axis = TweenAxis::Y});
  run(16);
  const Vec3 e = tilted->transform()->eulerAngles();
  EXPECT_NEAR(e.x, 20.0f, 0.01f);
  EXPECT_NEAR(e.y, 270.0f, 0.01f);
}

TEST_F(TweenTest, AskingAgainForTheSameTweenKeepsItsTimingWhileANewTargetReplacesIt) {
  GameObject* go = w.createObject("Presser");
  auto* done = go->addComponent<TweenDoneLog>();
  const LookToArgs turn{.lookTarget = {0, 0, -10}, .time = 0.5f, .onComplete = "Done"};
  // If a repeated identical request restarted the 0.5 s, the turn would never finish and Done
  // would not arrive in frame 32.
  for (int i = 0; i < 32; ++i) {
    Tween::lookTo(go, turn);  // every frame, as a presser on its spot does
    run(1);
  }
  EXPECT_EQ(done->frames, std::vector<uint64_t>{32});
  EXPECT_EQ(tweens.activeCount(), 0u);

  Tween::moveTo(go, {.position = {5, 0, 0}, .time = 1});
  run(8);
  // Sent 8 frames into a 64-frame move. The new target takes over with its own time, so 16 frames
  // are enough, and the old move must not remain beside it.
  Tween::moveTo(go, {.position = {-5, 0, 0}, .time = 0.25f, .easeType = Ease::Linear});
  EXPECT_EQ(Tween::count(go), 1);
  run(16);
  EXPECT_EQ(go->transform()->position(), Vec3(-5, 0, 0));
}

TEST_F(TweenTest, StoppedFrozenAndDestroyedTweensLeaveThingsAlone) {
  GameObject* go = w.createObject("Mover");
  auto* done = go->addComponent<TweenDoneLog>();
  Tween::moveTo(go, {.position = {8, 0, 0}, .time = 0.5f, .easeType = Ease::Linear, .onComplete = "Done"});
  // A quarter of the 32 frames, so x = 8 / 4 = 2. Both the pause and the stop must hold that
  // value.
  run(8);
  w.clock().timeScale = 0;  // paused game: no progress
  run(40);
  EXPECT_EQ(go->transform()->position(), Vec3(2, 0, 0));
  w.clock().timeScale = 1;
  Tween::stop(go);
  run(40);
  EXPECT_EQ(go->transform()->position(), Vec3(2, 0, 0));
  EXPECT_TRUE(done->frames.empty());

  GameObject* doomed = w.createObject("Doomed");
  Tween::moveTo(doomed, {.position = {1, 1, 1}, .time = 0.5f});
  // Destroyed while its tween is still running: the system has to drop the tween instead of
  // carrying on with an object that is gone.
  w.destroy(doomed);
  run(2);
  EXPECT_EQ(tweens.activeCount(), 0u);

  World bare;  // no TweenSystem: refused, with a line in the log
  EXPECT_EQ(Tween::moveTo(bare.createObject("Lonely"), {.position = {1, 0, 0}}), 0u);
}

}  // namespace
