// The clip player: event timing, once/loop/clamp playback, play and cross-fade rules, bone poses.
// Frames are 1/8 s (exact in binary) so clip times land exactly on event times.

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TestTypes.h"

using namespace pitch;

namespace {

constexpr double kFrame = 0.125;

// Notes every clip event it receives, with the frame it came in.
class AnimEventLog : public Component {
 public:
  struct Call {
    std::string name;
    uint64_t frame;
    Value arg;
  };
  std::vector<Call> calls;
  std::string switchTo;  // "SwitchClip" plays this clip

  void a(Value v) { note("A", v); }
  void b(Value v) { note("B", v); }
  void c(Value v) { note("C", v); }
  void z(Value v) { note("Z", v); }
  void end(Value v) { note("End", v); }
  void kick(Value v) { note("Kick", v); }
  void switchClip() {
    note("SwitchClip", {});
    getComponent<Animation>()->play(switchTo);
  }
  std::string names() const {
    std::string s;
    for (const Call& c : calls) s += (s.empty() ? "" : " ") + c.name;
    return s;
  }

 private:
  void note(const char* n, const Value& v) { calls.push_back({n, world().frameIndex(), v}); }
};

static void registerAnimEventLog() {
  testsupport::registerOnce<AnimEventLog>("AnimTestEventLog", [](auto& t) {
    t.handler("A", &AnimEventLog::a);
    t.handler("B", &AnimEventLog::b);
    t.handler("C", &AnimEventLog::c);
    t.handler("Z", &AnimEventLog::z);
    t.handler("End", &AnimEventLog::end);
    t.handler("Kick", &AnimEventLog::kick);
    t.handler("SwitchClip", &AnimEventLog::switchClip);
  });
}

AnimationClip makeClip(float length, WrapMode wrap, std::vector<AnimationEvent> events = {},
                       std::vector<BoneTrack> bones = {}) {
  AnimationClip c;
  c.length = length;
  c.wrapMode = wrap;
  c.events = std::move(events);
  c.bones = std::move(bones);
  return c;
}

BoneTrack yawTrack(std::string bone, std::vector<std::pair<float, float>> keys) {
  BoneTrack t;
  t.bone = std::move(bone);
  for (auto [time, yaw] : keys) {
    t.rotationTimes.push_back(time);
    t.rotations.push_back(Quat::euler(0, yaw, 0));
  }
  return t;
}

float yawOf(const Transform* t) { return t->localEulerAngles().y; }

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAnimEventLog();
    w.addSystem(&sys);
    makeFigure();
  }
  // A fresh figure (table cases each take one; the earlier ones stay behind, unseen).
  void makeFigure() {
    figure = w.createObject("Figure");
    Transform* hips = w.createObject("Hips", figure->transform())->transform();
    head = w.createObject("Head", hips)->transform();
    events = figure->addComponent<AnimEventLog>();
    anim = figure->addComponent<Animation>();
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) w.frame(kFrame);
  }
  // Adds a code-made clip to the library and to the figure.
  void give(const std::string& name, AnimationClip clip) {
    sys.clips().add("t/" + name, std::move(clip));
    anim->clips.push_back("t/" + name);
  }

  World w;
  AnimationSystem sys;
  GameObject* figure = nullptr;
  Transform* head = nullptr;
  AnimEventLog* events = nullptr;
  Animation* anim = nullptr;
};

TEST_F(AnimationTest, EventFiresInTheFrameItsTimeIsReachedAtEverySpeed) {
  struct Case {
    float speed;
    int expectedFrame;  // 0: never
  };
  for (Case c : {Case{1, 4}, Case{2, 2}, Case{0.5f, 8}, Case{0, 0}}) {
    SCOPED_TRACE(c.speed);
    makeFigure();
    give("clip", makeClip(2, WrapMode::Once, {{0.5f, "A", {}}}));
    ASSERT_TRUE(anim->play("clip"));
    anim->state("clip")->speed = c.speed;
    const uint64_t first = w.frameIndex() + 1;
    run(12);
    if (c.expectedFrame == 0) {
      EXPECT_TRUE(events->calls.empty());
      EXPECT_EQ(anim->state("clip")->time, 0.0f);  // speed 0 holds the pose
    } else {
      ASSERT_EQ(events->calls.size(), 1u);
      EXPECT_EQ(events->calls[0].frame, first + static_cast<uint64_t>(c.expectedFrame) - 1);
    }
  }
}

TEST_F(AnimationTest, LongFramesFireEveryCrossedEventOnceInTimeOrder) {
  // Listed out of order: the player goes by time. 0 fires on the first step, the end before the
  // once clip stops.
  give("clip", makeClip(1, WrapMode::Once,
                        {{0.3f, "C", {}}, {0.1f, "A", 1}, {1.0f, "End", {}}, {0.2f, "B", 2}, {0.0f, "Z", {}}}));
  anim->play("clip");
  w.frame(0.25);  // over 0, 0.1 and 0.2 at once
  EXPECT_EQ(events->names(), "Z A B");
  EXPECT_EQ(std::get<int>(events->calls[2].arg), 2);
  w.frame(0.25);
  w.frame(0.3);  // 0.8
  EXPECT_EQ(events->names(), "Z A B C");
  w.frame(0.3);  // past the end
  EXPECT_EQ(events->names(), "Z A B C End");
  EXPECT_FALSE(anim->isPlaying("clip"));
  run(8);
  EXPECT_EQ(events->calls.size(), 5u);
}

TEST_F(AnimationTest, LoopFiresItsEventsInEveryCycleAcrossTheWrap) {
  give("loop", makeClip(1, WrapMode::Loop, {{0.0f, "A", {}}, {0.75f, "B", {}}}));
  anim->play("loop");
  run(24);  // three cycles
  EXPECT_EQ(events->names(), "A B A B A B A");
  std::vector<uint64_t> frames;
  for (const auto& c : events->calls) frames.push_back(c.frame);
  EXPECT_EQ(frames, (std::vector<uint64_t>{1, 6, 8, 14, 16, 22, 24}));
  EXPECT_FLOAT_EQ(anim->state("loop")->normalizedTime(), 3.0f);  // loops keep counting cycles

  // One frame that spans almost three cycles fires each cycle's events once.
  events->calls.clear();
  anim->state("loop")->speed = 11;
  w.frame(0.25);  // 3.0 -> 5.75
  EXPECT_EQ(events->names(), "B A B A B");
}

TEST_F(AnimationTest, WrapModeDecidesWhatHappensAtTheEnd) {
  struct Case {
    WrapMode wrap;
    bool playingAfterEnd;
    float normalizedAfter;  // after 1.25 clip lengths
  };
  for (Case c : {Case{WrapMode::Once, false, 0.0f}, Case{WrapMode::Loop, true, 1.25f},
                 Case{WrapMode::ClampForever, true, 1.25f}}) {
    SCOPED_TRACE(wrapModeName(c.wrap));
    makeFigure();
    give("clip", makeClip(1, c.wrap, {}, {yawTrack("Head", {{0, 0}, {1, 80}})}));
    anim->play("clip");
    run(2);
    EXPECT_FLOAT_EQ(anim->state("clip")->normalizedTime(), 0.25f);
    EXPECT_TRUE(anim->isPlaying("clip"));
    run(3);
    EXPECT_FLOAT_EQ(anim->state("clip")->normalizedTime(), 0.625f);
    EXPECT_TRUE(anim->isPlaying());
    run(5);
    EXPECT_EQ(anim->isPlaying("clip"), c.playingAfterEnd);
    EXPECT_EQ(anim->isPlaying(), c.playingAfterEnd);
    EXPECT_FLOAT_EQ(anim->state("clip")->normalizedTime(), c.normalizedAfter);
    // Once and clamp hold the last pose; the loop is a quarter into its second cycle.
    EXPECT_NEAR(yawOf(head), c.wrap == WrapMode::Loop ? 20.0f : 80.0f, 0.01f);
  }
}

TEST_F(AnimationTest, PlayKeepsAPlayingClipsTimeButRestartsAFinishedOnceClip) {
  give("kick", makeClip(1, WrapMode::Once, {{0.5f, "A", {}}}));
  give("rest", makeClip(1, WrapMode::Loop));
  anim->play("kick");
  run(2);
  anim->play("kick");  // asked again while playing, as game code does every frame
  run(1);
  EXPECT_FLOAT_EQ(anim->state("kick")->time, 0.375f);
  run(5);
  EXPECT_FALSE(anim->isPlaying("kick"));
  anim->play("kick");
  EXPECT_TRUE(anim->isPlaying("kick"));
  EXPECT_EQ(anim->state("kick")->time, 0.0f);
  run(4);
  EXPECT_EQ(events->names(), "A A");  // the restart plays its event again

  anim->play("rest");  // playing one clip stops (and rewinds) the others
  EXPECT_FALSE(anim->isPlaying("kick"));
  EXPECT_EQ(anim->state("kick")->time, 0.0f);
  anim->stop();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FALSE(anim->play("no such clip"));
}

TEST_F(AnimationTest, SettingTimeJumpsWithoutFiringTheEventsSkipped) {
  // A thrower held in the wind-up pose: time 0.1 at speed 0, released later at speed 1.
  give("pass", makeClip(1, WrapMode::Once, {{0.05f, "A", {}}, {0.5f, "B", {}}}));
  anim->play("pass");
  AnimationState* s = anim->state("pass");
  s->time = 0.1f;
  s->speed = 0;
  run(4);
  EXPECT_TRUE(events->calls.empty());
  EXPECT_FLOAT_EQ(s->time, 0.1f);
  s->speed = 1;
  run(4);
  EXPECT_EQ(events->names(), "B");
  s->setNormalizedTime(0.25f);
  EXPECT_FLOAT_EQ(s->time, 0.25f);
}

TEST_F(AnimationTest, BoneKeysPoseTheNamedChildrenAnywhereUnderTheFigure) {
  BoneTrack hips;
  hips.bone = "Hips";
  hips.positionTimes = {0, 1};
  hips.positions = {{0, 1, 0}, {0, 2, 0}};
  give("clip",
       makeClip(1, WrapMode::Once, {}, {yawTrack("Head", {{0, 0}, {1, 90}}), hips, yawTrack("Tail", {{0, 45}})}));
  Transform* hipsT = head->parent();
  hipsT->setLocalRotation(Quat::euler(10, 0, 0));  // not keyed for rotation: left alone
  anim->play("clip");
  run(4);
  EXPECT_NEAR(yawOf(head), 45.0f, 0.01f);
  EXPECT_EQ(hipsT->localPosition(), Vec3(0, 1.5f, 0));
  EXPECT_TRUE(hipsT->localRotation() == Quat::euler(10, 0, 0));
  EXPECT_FALSE(log::contains("Tail"));  // a bone the figure lacks is skipped quietly
}

TEST_F(AnimationTest, BonesTakeTheStepsPoseWhenFirstReadAndOnlyThen) {
  BoneTrack hips = yawTrack("Hips", {{0, 0}, {1, 90}});
  hips.positionTimes = {0, 1};
  hips.positions = {{0, 1, 0}, {0, 2, 0}};
  give("walk", makeClip(1, WrapMode::Loop, {}, {hips, yawTrack("Head", {{0, 0}, {1, 40}})}));
  give("nod", makeClip(1, WrapMode::Loop, {}, {yawTrack("Hips", {{0, 10}, {1, 10}})}));  // turns only
  Transform* hipsBone = head->parent();
  ASSERT_TRUE(anim->play("walk"));
  run(2);  // t = 0.25
  EXPECT_EQ(anim->bonesSampled(), 0u) << "nothing read, nothing sampled";
  head->position();  // the head's chain: the head and the hips, not the rest
  EXPECT_EQ(anim->bonesSampled(), 2u);
  EXPECT_NEAR(yawOf(head), 10, 1e-3f);
  EXPECT_NEAR(hipsBone->localPosition().y, 1.25f, 1e-5f);

  // The pose is the step's, whatever code does to the state after it.
  run(1);  // t = 0.375
  anim->state("walk")->time = 0.875f;
  EXPECT_NEAR(yawOf(head), 15, 1e-3f);

  // Unread across a change of clip: what the new clip does not move keeps the old clip's pose.
  run(1);  // t = 1, the start of the loop: hips at height 1
  ASSERT_TRUE(anim->play("nod"));
  run(1);
  EXPECT_NEAR(yawOf(hipsBone), 10, 1e-3f);
  EXPECT_NEAR(hipsBone->localPosition().y, 1.0f, 1e-5f);
  EXPECT_NEAR(yawOf(head), 0, 1e-3f);

  // A bone that code writes keeps the write; later steps that do not move it leave it.
  head->setLocalRotation(Quat::euler(0, 30, 0));
  run(2);
  EXPECT_NEAR(yawOf(head), 30, 1e-3f);
}

TEST_F(AnimationTest, CrossFadeBlendsPosesAndHandsEventsToTheTarget) {
  give("stand", makeClip(1, WrapMode::Loop, {{0.6f, "A", {}}}, {yawTrack("Head", {{0, 0}})}));
  give("turn", makeClip(1, WrapMode::Loop, {{0.1f, "B", {}}}, {yawTrack("Head", {{0, 90}})}));
  anim->play("stand");
  run(2);
  anim->crossFade("turn", 0.5f);
  run(2);
  EXPECT_FLOAT_EQ(anim->state("stand")->weight, 0.5f);
  EXPECT_FLOAT_EQ(anim->state("turn")->weight, 0.5f);
  EXPECT_NEAR(yawOf(head), 45.0f, 0.01f);
  EXPECT_TRUE(anim->isPlaying("stand"));
  anim->crossFade("turn", 0.5f);  // asked again, as game code does: the fade goes on at its rate
  run(2);
  EXPECT_FALSE(anim->isPlaying("stand"));
  EXPECT_TRUE(anim->isPlaying("turn"));
  EXPECT_FLOAT_EQ(anim->state("turn")->weight, 1.0f);
  EXPECT_NEAR(yawOf(head), 90.0f, 0.01f);
  // "stand" crossed 0.6 while fading out and stayed silent; "turn" crossed 0.1.
  EXPECT_EQ(events->names(), "B");
}

TEST_F(AnimationTest, AHandlerThatSwitchesClipsCutsTheRestOfTheOldClipsEvents) {
  events->switchTo = "other";
  give("clip", makeClip(1, WrapMode::Once, {{0.1f, "SwitchClip", {}}, {0.2f, "A", {}}}));
  give("other", makeClip(1, WrapMode::Once, {{0.0f, "Z", {}}}));
  anim->play("clip");
  w.frame(0.25);
  EXPECT_EQ(events->names(), "SwitchClip");
  EXPECT_FALSE(anim->isPlaying("clip"));
  EXPECT_TRUE(anim->isPlaying("other"));
  EXPECT_EQ(anim->state("other")->time, 0.0f);  // starts advancing next frame
  w.frame(0.25);
  EXPECT_EQ(events->names(), "SwitchClip Z");
}

TEST_F(AnimationTest, AddedEventsBelongToTheFigureNotTheSharedClip) {
  give("pass", makeClip(1, WrapMode::Once));
  GameObject* other = w.createObject("Other");
  auto* otherAnim = other->addComponent<Animation>();
  otherAnim->clips = {"t/pass"};
  anim->state("pass")->speed = 2;
  anim->state("pass")->addEvent(0.5f, "A");
  EXPECT_TRUE(otherAnim->state("pass")->events().empty());
  EXPECT_EQ(otherAnim->state("pass")->speed, 1.0f);
  anim->play("pass");
  run(2);
  EXPECT_EQ(events->names(), "A");
}

TEST_F(AnimationTest, SceneFieldsLoadClipFilesAndPlayTheDefault) {
  AnimationSystem files(std::string(PITCHSIDE_ASSETS) + "/anim/test");
  World fw;
  fw.addSystem(&files);
  GameObject* go = fw.createObject("Kicker");
  fw.createObject("Leg", go->transform());
  auto* log = go->addComponent<AnimEventLog>();
  auto* a = go->addComponent<Animation>();
  const TypeInfo& type = a->type();
  EXPECT_EQ(type.name, "Animation");
  struct NoRefs : LoadContext {
    void deferRef(RefRequest) override {}
  } ctx;
  type.findField("clips")->read(a, json::parse(R"(["figure/kick", "figure/rest", "wave"])"), ctx);
  type.findField("clip")->read(a, json("figure/kick"), ctx);
  type.findField("clipSpeeds")->read(a, json::parse(R"([{"name": "kick", "speed": 0.5}])"), ctx);
  fw.frame(kFrame);  // start plays the default clip automatically
  EXPECT_EQ(a->clipCount(), 3u);
  EXPECT_TRUE(a->isPlaying("kick"));
  EXPECT_EQ(a->state("kick")->speed, 0.5f);
  for (int i = 0; i < 3; ++i) fw.frame(kFrame);  // clip time 0.25 at half speed
  ASSERT_EQ(log->names(), "Kick");
  EXPECT_FLOAT_EQ(std::get<float>(log->calls[0].arg), 1.5f);
  EXPECT_NEAR(go->transform()->find("Leg")->localEulerAngles().x, 360 - 40.0f, 0.01f);
}

}  // namespace
