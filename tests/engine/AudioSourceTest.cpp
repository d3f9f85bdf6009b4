/*
 * Plays AudioSource components through an AudioSystem on a silent device that captures its output,
 * so sound can be checked without hardware or real time. Each world frame of 1/60 s makes the
 * device mix a little more audio, and the tests compare those samples, the source's own state and
 * the voice counts. Most tests share one world and one system from the fixture and stop their
 * sources, or let them run out, before the next case. Listener volume, pause and time scale belong
 * to the whole process, so they are reset around each fixture test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace pitch {
namespace {

constexpr double kFrame = 1.0 / 60;

// A held square wave: every mixed sample shows the gain it was mixed at.
constexpr const char* kTone = R"({"duration": 0.5, "layers": [
    {"wave": "square", "freq": 441, "attack": 0, "release": 0}]})";

// The largest absolute sample, or 0 for an empty vector; a check for silence therefore also passes
// when nothing was mixed.
float peak(const std::vector<float>& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::abs(x));
  return p;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // The reset comes first because a test may leave global state behind: the master volume test
  // ends with the listener paused and its volume at 0.
  void SetUp() override {
    resetProcessState();
    log::setEcho(false);
    sys.clips().describe("tone", kTone);
    w.addSystem(&sys);
  }
  void TearDown() override {
    resetProcessState();
    log::setEcho(true);
  }

  // The clip is set after the component is added to an active object, so the tests start playback
  // themselves.
  AudioSource* source(const char* clip, bool loop = false) {
    auto* s = w.createObject("speaker")->addComponent<AudioSource>();
    s->clip = clip;
    s->loop = loop;
    return s;
  }
  // Steps one frame and returns what the device mixed during it.
  std::vector<float> frame() {
    const std::vector<float>& all = sys.silentDevice()->captured();
    // The device appends to this same vector during the step, so the old size marks where the new
    // samples begin. An iterator taken here could dangle once the vector grows.
    const size_t at = all.size();
    w.frame(kFrame);
    return {all.begin() + static_cast<long>(at), all.end()};
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) w.frame(kFrame);
  }

  // Declared before the world, which holds a pointer to it, so that the world is destroyed first.
  AudioSystem sys{AudioConfig{.silent = true, .capture = true}};
  World w;
};

TEST_F(AudioSourceTest, OnceSourceStopsPlayingAfterItsLength) {
  struct Case {
    float pitch;
    float timeScale;
    int framesToEnd;  // 0.5 s clip / pitch, in 60 Hz frames of unscaled time
  };
  // Pitch 2 halves the 0.5 s clip to 0.25 s, or 15 frames. The time scale does not enter: at 0 and
  // at 0.25 the clip still takes 30.
  const Case kCases[] = {{1, 1, 30}, {2, 1, 15}, {0.5f, 1, 60}, {1, 0, 30}, {1, 0.25f, 30}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " time scale " << c.timeScale);
    Time::setTimeScale(c.timeScale);
    AudioSource* s = source("tone");
    s->pitch = c.pitch;
    s->play();
    EXPECT_TRUE(s->isPlaying());
    // Integer division: for 15 frames this runs 7, and at pitch 2 the clip time is then 7/60 * 2,
    // about 0.233 s.
    run(c.framesToEnd / 2);
    EXPECT_NEAR(s->time(), c.framesToEnd / 2 * kFrame * c.pitch, 1e-3);
    // Brings the total to one frame short of the end, 14 of 15 at pitch 2; the two frames after it
    // step past the end, so rounding at the exact boundary does not matter.
    run(c.framesToEnd - 1 - c.framesToEnd / 2);
    EXPECT_TRUE(s->isPlaying());
    run(2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(sys.voiceCount(), 0u);
    EXPECT_EQ(peak(frame()), 0.0f);
  }
  Time::setTimeScale(1);
}

TEST_F(AudioSourceTest, LoopingSourcePlaysUntilStoppedAndFinishesItsPlayWhenLoopIsCleared) {
  AudioSource* s = source("tone", true);
  s->play();
  run(180);  // six plays of the clip
  EXPECT_TRUE(s->isPlaying());
  // After 3 s the position is still below the clip length, so a loop wraps its time instead of
  // adding it up.
  EXPECT_LT(s->time(), 0.5f);
  EXPECT_GT(peak(frame()), 0.9f);
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(peak(frame()), 0.0f);

  // Cleared mid-play: the current play runs out, then it stops.
  s->play();
  run(36);  // 0.1 s into the second play
  s->loop = false;
  // 56 frames since play() make 0.933 s, still inside the second play, which ends at 1.0 s; six
  // more make 1.033 s.
  run(20);
  EXPECT_TRUE(s->isPlaying());
  run(6);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndSumInTheMix) {
  const std::vector<float>& clip = sys.clip("tone").samples;
  for (int count : {1, 2, 3}) {
    SCOPED_TRACE(count);
    AudioSource* s = source("tone");
    s->volume = 0.2f;  // three of them stay under the limiter's knee
    for (int i = 0; i < count; ++i) s->playOneShot("tone");
    EXPECT_FALSE(s->isPlaying());  // one-shots leave the main clip alone
    EXPECT_EQ(sys.voicesOf(*s), size_t(count));
    const std::vector<float> out = frame();
    // Guards the loop below, which would pass without comparing anything if the capture were
    // empty.
    ASSERT_GT(out.size(), 700u);
    // All the shots were started before the frame, so they line up sample for sample and their sum
    // is a plain multiple of the clip.
    for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], count * 0.2f * clip[i], 1e-5f) << i;
    s->stop();
  }

  // A one-shot a frame later, and play() on top: all sound together; stop() ends them all.
  AudioSource* s = source("tone");
  s->playOneShot("tone");
  run(1);
  s->playOneShot("tone", 0.5f);
  s->play();
  run(1);
  EXPECT_EQ(sys.voicesOf(*s), 3u);
  EXPECT_TRUE(s->isPlaying());
  s->stop();
  EXPECT_EQ(sys.voicesOf(*s), 0u);
  EXPECT_EQ(peak(frame()), 0.0f);
}

TEST_F(AudioSourceTest, LoudSumIsLimitedUnderFullScaleAndRecovers) {
  AudioSource* s = source("tone");
  for (int i = 0; i < 6; ++i) s->playOneShot("tone");  // six times full scale
  const std::vector<float> loud = frame();
  EXPECT_LE(peak(loud), Mixer::kLimiterCeiling);
  EXPECT_GT(peak(loud), 0.8f);  // limited, not ducked to silence
  run(60);                      // the shots end; a quiet sound after them is heard at its own level
  s->volume = 0.5f;
  s->play();
  EXPECT_NEAR(peak(frame()), 0.5f, 1e-3f);
  EXPECT_LE(sys.mixer().highestPeak(), Mixer::kLimiterCeiling);
}

TEST_F(AudioSourceTest, MasterVolumeAndPauseSilenceEverySourceAtOnce) {
  struct Case {
    const char* name;
    std::function<void(bool)> silence;
    // Zero volume lets the clip run on unheard, while a pause holds its position.
    bool timeRuns;  // while silenced
  };
  const Case kCases[] = {
      {"volume", [](bool on) { AudioListener::setVolume(on ? 0.0f : 1.0f); }, true},
      {"pause", [](bool on) { AudioListener::setPaused(on); }, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Looping keeps all three alive through the ten silenced frames, so silence can't come from a
    // clip that ended.
    std::vector<AudioSource*> all = {source("tone", true), source("kick", true), source("crowd", true)};
    for (AudioSource* s : all) s->play();
    EXPECT_GT(peak(frame()), 0.5f);

    const float before = all[0]->time();
    c.silence(true);
    for (int i = 0; i < 10; ++i) {
      const std::vector<float> out = frame();
      ASSERT_FALSE(out.empty());
      EXPECT_EQ(peak(out), 0.0f);
    }
    // The listener's pause leaves isPlaying() true, unlike a source's own pause(), which makes it
    // false.
    for (AudioSource* s : all) EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(all[0]->time() > before, c.timeRuns);

    c.silence(false);
    EXPECT_GT(peak(frame()), 0.5f);
    for (AudioSource* s : all) s->stop();
  }

  // A source that ignores the master volume is heard at volume 0, and still held by the pause.
  AudioSource* bed = source("tone", true);
  bed->ignoreListenerVolume = true;
  bed->volume = 0.5f;
  bed->play();
  AudioListener::setVolume(0);
  frame();
  EXPECT_NEAR(peak(frame()), 0.5f, 1e-3f);
  AudioListener::setPaused(true);
  frame();
  EXPECT_EQ(peak(frame()), 0.0f);
}

TEST_F(AudioSourceTest, SourceSettingsReachThePlayingVoice) {
  struct Case {
    const char* name;
    std::function<void(AudioSource&)> change, undo;
    float peak;
    bool timeRuns;
    bool playing;
  };
  // Mute and pitch 0 both silence a source that still counts as playing, but only mute lets its
  // time advance.
  const Case kCases[] = {
      {"volume", [](AudioSource& s) { s.volume = 0.5f; }, [](AudioSource& s) { s.volume = 1; }, 0.5f, true, true},
      {"mute", [](AudioSource& s) { s.mute = true; }, [](AudioSource& s) { s.mute = false; }, 0, true, true},
      {"pause", [](AudioSource& s) { s.pause(); }, [](AudioSource& s) { s.unPause(); }, 0, false, false},
      {"pitch 0", [](AudioSource& s) { s.pitch = 0; }, [](AudioSource& s) { s.pitch = 1; }, 0, false, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    AudioSource* s = source("tone", true);
    s->play();
    run(3);
    c.change(*s);
    // Read after the change, so the comparison covers just the one frame mixed under the new
    // setting.
    const float before = s->time();
    EXPECT_NEAR(peak(frame()), c.peak, 1e-3f);
    EXPECT_EQ(s->time() != before, c.timeRuns);
    EXPECT_EQ(s->isPlaying(), c.playing);
    c.undo(*s);
    EXPECT_TRUE(s->isPlaying());
    // A full-scale tone passes through the limiter's curve, so the expected peak is softLimit(1),
    // not 1 itself.
    EXPECT_NEAR(peak(frame()), Mixer::softLimit(1.0f), 1e-3f);
    s->stop();
  }
}

TEST_F(AudioSourceTest, ObjectLifecycleStartsAndStopsTheSource) {
  GameObject* go = w.createObject("stand");
  // Hidden before the component is added, so clip and loop are set by the time activation starts
  // playback.
  go->setActive(false);
  auto* s = go->addComponent<AudioSource>();
  s->clip = "tone";
  s->loop = true;
  EXPECT_FALSE(s->isPlaying());

  go->setActive(true);  // playOnAwake
  EXPECT_TRUE(s->isPlaying());
  run(10);
  EXPECT_GT(s->time(), 0.1f);

  go->setActive(false);  // hiding an object silences it
  EXPECT_FALSE(s->isPlaying());
  s->play();  // an inactive source plays nothing
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(peak(frame()), 0.0f);

  go->setActive(true);  // and showing it again starts the clip over
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  s->playOneShot("tone");
  run(1);
  EXPECT_EQ(sys.voicesOf(*s), 2u);

  w.destroy(go);
  // One frame after the destroy, both the system's count and the mixer's own must have dropped the
  // looping clip and the one-shot.
  run(1);
  EXPECT_EQ(sys.voiceCount(), 0u);
  EXPECT_EQ(sys.mixer().liveVoices(), 0);
  EXPECT_EQ(peak(frame()), 0.0f);
}

TEST_F(AudioSourceTest, ContentDrivesSourcesByName) {
  const TypeInfo* type = registry().find("AudioSource");
  ASSERT_NE(type, nullptr);
  // Content refers to fields and handlers by these strings, so renaming one in the registration
  // breaks it without a compile error.
  for (const char* f : {"clip", "volume", "pitch", "loop", "playOnAwake", "mute", "spatialBlend"})
    EXPECT_NE(type->findField(f), nullptr) << f;

  GameObject* go = w.createObject("button");
  auto* s = go->addComponent<AudioSource>();
  s->clip = "tone";
  World::callHandler(go, "Play", {});
  EXPECT_TRUE(s->isPlaying());
  World::callHandler(go, "PlayOneShot", Value(std::string("click")));
  EXPECT_EQ(sys.voicesOf(*s), 2u);
  World::callHandler(go, "Pause", {});
  EXPECT_FALSE(s->isPlaying());
  World::callHandler(go, "UnPause", {});
  EXPECT_TRUE(s->isPlaying());
  World::callHandler(go, "Stop", {});
  // Stop ends the one-shot as well as the main clip.
  EXPECT_EQ(sys.voicesOf(*s), 0u);
}

TEST_F(AudioSourceTest, VoiceLimitBoundsAStormOfOneShots) {
  AudioSystem small(AudioConfig{.silent = true, .maxVoices = 4});
  World other;
  other.addSystem(&small);
  auto* s = other.createObject("ball")->addComponent<AudioSource>();
  // Ten requests against a limit of four: the surplus is dropped, not queued, as the count falls
  // to 0 once the four have ended.
  for (int i = 0; i < 10; ++i) s->playOneShot("kick");
  EXPECT_EQ(small.voiceCount(), 4u);
  other.frame(kFrame);
  EXPECT_EQ(small.mixer().liveVoices(), 4);
  s->clip = "kick";
  s->play();  // the limit holds for the main clip too
  EXPECT_FALSE(s->isPlaying());
  for (int i = 0; i < 30; ++i) other.frame(kFrame);
  EXPECT_EQ(small.voiceCount(), 0u);
  s->play();
  EXPECT_TRUE(s->isPlaying());
}

// With no AudioSystem in the world, playing does nothing and the clip length reads 0, so game code
// can run without sound.
TEST(AudioWithoutSystem, SourcesStayQuiet) {
  World w;
  auto* s = w.createObject("speaker")->addComponent<AudioSource>();
  s->clip = "kick";
  s->play();
  s->playOneShot("kick");
  w.frame(kFrame);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(s->clipLength(), 0.0f);
}

TEST(AudioListenerTest, VolumeIsClampedToTheUnitRange) {
  struct Case {
    float set, read;
  };
  for (const Case& c : {Case{0.4f, 0.4f}, Case{-2, 0}, Case{7, 1}, Case{NAN, 1}}) {
    // Starting each case from 1 keeps it independent of the one before, which may have left the
    // volume at 0; NaN must then read as 1.
    AudioListener::setVolume(1);
    AudioListener::setVolume(c.set);
    EXPECT_EQ(AudioListener::volume(), c.read) << c.set;
  }
  AudioListener::resetForTests();
}

}  // namespace
}  // namespace pitch
