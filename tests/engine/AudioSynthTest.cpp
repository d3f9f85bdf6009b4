/*
 * Checks how JSON clip descriptions become samples, mostly by measuring the signal: loudness,
 * peak, strength at one frequency, sign changes. Short descriptions go through render(), which
 * parses and synthesises directly, while the game's clips and the faulty ones go through
 * ClipLibrary, whose warnings are counted in the log. The fixture clears that log first, since the
 * counts depend on it. The last tests cover when samples get made (at once, on a worker, in frames
 * or not at all) and what the Mixer plays for a clip that is not ready.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace pitch {
namespace {

constexpr int kRate = kClipSampleRate;

// Root mean square over [from, to). The end is clamped to the signal, so the defaults cover all of
// it, and an empty range gives 0 instead of dividing by zero.
double rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  double e = 0;
  for (size_t i = from; i < to; ++i) e += double(s[i]) * s[i];
  return to > from ? std::sqrt(e / double(to - from)) : 0.0;
}

float peak(const std::vector<float>& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::abs(x));
  return p;
}

// Magnitude of one frequency over the whole signal.
double toneLevel(const std::vector<float>& s, double hz) {
  // This is the Goertzel algorithm: a two-value recurrence tuned to one frequency, much cheaper
  // than a full transform. Divided by the length, a steady sine of amplitude A at hz gives about A
  // / 2, so levels of signals with different lengths can be compared.
  const double w = 2 * M_PI * hz / kRate, c = 2 * std::cos(w);
  double a = 0, b = 0;
  for (float x : s) {
    const double y = x + c * a - b;
    b = a;
    a = y;
  }
  // Rounding can push the squared magnitude slightly below zero, and the square root would then be
  // NaN.
  return std::sqrt(std::max(0.0, a * a + b * b - c * a * b)) / double(s.size());
}

// Counts sign changes between neighbours in [from, to), with 0 taken as positive. The caller must
// keep to within the signal, as it is not clamped here.
size_t zeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  size_t n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

// Average jump between neighbouring samples. Needs at least two samples, as the divisor is size()
// - 1.
double meanStep(const std::vector<float>& s) {
  double d = 0;
  for (size_t i = 1; i < s.size(); ++i) d += std::abs(s[i] - s[i - 1]);
  return d / double(s.size() - 1);
}

// Counts lines, not occurrences, and just those at Warning level. Lines from before a log::clear()
// would count too, so tests clear first when the number matters.
size_t warningsAbout(std::string_view text) {
  size_t n = 0;
  for (const LogLine& l : log::lines()) n += l.level == LogLevel::Warning && l.text.find(text) != std::string::npos;
  return n;
}

// Skips ClipLibrary and so its warnings and limits across clips. A description that parses as JSON
// but is refused fails the test through EXPECT_TRUE, yet still goes on to renderClip.
std::vector<float> render(const char* description) {
  ClipDesc d;
  std::string error;
  EXPECT_TRUE(parseClipDesc(nlohmann::json::parse(description), d, error)) << error;
  std::vector<float> out;
  renderClip(d, kRate, out);
  return out;
}

class AudioSynthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setEcho(false);
    log::clear();
  }
  void TearDown() override { log::setEcho(true); }
};

// ---- the game's clips ----------------------------------------------------------------------

struct NamedClip {
  const char* name;
  float seconds;
  bool loops;
};

TEST_F(AudioSynthTest, GameClipsRenderAudibleDeterministicAndAtTheirLengths) {
  const NamedClip kClips[] = {
      {"whistle", 0.7f, false},   {"final_whistle", 1.8f, false}, {"kick", 0.22f, false},
      {"pass", 0.16f, false},     {"shoot", 0.5f, false},         {"bounce", 0.15f, false},
      {"catch", 0.18f, false},    {"hit_ground", 0.35f, false},   {"post", 1.3f, false},
      {"net", 0.7f, false},       {"crowd", 6.0f, true},          {"final_minutes", 2.0f, true},
      {"cheer", 4.5f, false},     {"cheer_short", 2.2f, false},   {"applause", 2.8f, false},
      {"groan", 1.8f, false},     {"slide", 0.6f, false},         {"whoosh", 0.45f, false},
      {"click", 0.05f, false},    {"beep", 0.16f, false},         {"coin", 0.55f, false},
      {"win", 1.6f, false},       {"fail", 1.7f, false},          {"horn", 1.2f, false},
      {"menu_music", 8.0f, true}, {"anthem", 8.5f, false},        {"shutter", 0.16f, false},
      {"bat", 0.3f, false},       {"stumps", 0.7f, false},
  };
  // Two libraries, so the samples compared below come from two separate renderings and not from
  // one clip held by a library.
  ClipLibrary first, second;
  for (const NamedClip& c : kClips) {
    SCOPED_TRACE(c.name);
    const AudioClip& a = first.get(c.name);
    EXPECT_EQ(a.sampleRate, kRate);
    // Lengths are rounded to the nearest sample; plain truncation could come out one short for a
    // value such as 0.7f.
    EXPECT_EQ(a.sampleCount(), static_cast<size_t>(std::lround(c.seconds * kRate)));
    EXPECT_GT(rms(a.samples), 0.02);
    EXPECT_LE(peak(a.samples), 1.0f);
    EXPECT_EQ(a.samples, second.get(c.name).samples);  // the same description, the same sound
    if (c.loops) {
      // No step where the end runs into the start: no bigger than the clip's usual steps.
      EXPECT_LE(std::abs(a.samples.back() - a.samples.front()), 4 * meanStep(a.samples));
    }
  }
  // Covers the whole table: a clip that fell back to silence would have logged a warning.
  EXPECT_EQ(warningsAbout("audio"), 0u);
}

TEST_F(AudioSynthTest, EveryDescribedClipIsValid) {
  ClipLibrary lib;
  // Takes the names from the library itself, so a clip added there is checked even if the table
  // above does not list it.
  const std::vector<std::string> names = lib.names();
  EXPECT_GE(names.size(), 20u);
  for (const std::string& n : names) lib.get(n);
  EXPECT_EQ(warningsAbout("audio"), 0u);
}

TEST_F(AudioSynthTest, TonalClipsSitAtTheirPitch) {
  struct Case {
    const char* name;
    double hz;
  };
  const Case kCases[] = {{"whistle", 2500}, {"beep", 880}, {"horn", 233}};
  ClipLibrary lib;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<float>& s = lib.get(c.name).samples;
    // Compares with frequencies 30% to either side instead of a fixed level, so the clip's
    // loudness does not matter. For beep, 880 Hz must be five times as strong as 616 Hz and 1144
    // Hz.
    EXPECT_GT(toneLevel(s, c.hz), 5 * toneLevel(s, c.hz * 0.7));
    EXPECT_GT(toneLevel(s, c.hz), 5 * toneLevel(s, c.hz * 1.3));
  }
}

// ---- the synthesiser -----------------------------------------------------------------------

TEST_F(AudioSynthTest, SweepRaisesThePitchAcrossTheLayer) {
  const std::vector<float> s = render(R"({"duration": 1, "layers": [
      {"wave": "sine", "freq": 200, "freqEnd": 800, "attack": 0, "release": 0}]})");
  ASSERT_EQ(s.size(), size_t(kRate));
  // Two crossings per cycle: ~215 Hz over the first tenth, ~750 Hz over the last.
  const size_t head = zeroCrossings(s, 0, kRate / 10), tail = zeroCrossings(s, kRate - kRate / 10, kRate);
  // 215 Hz for a tenth of a second is 21.5 cycles, so 43 crossings; 750 Hz gives 75 cycles and 150
  // crossings. Both averages match a glide by equal ratios, 200 * 4^t.
  EXPECT_NEAR(head, 2 * 21.5, 4);
  EXPECT_NEAR(tail, 2 * 75, 6);
}

TEST_F(AudioSynthTest, FiltersShapeTheSpectrum) {
  struct Case {
    const char* filter;
    bool keepsLow, keepsHigh;
  };
  const Case kCases[] = {
      {"", true, true},
      {R"("lowpass": 300, "poles": 2,)", true, false},
      {R"("highpass": 2000, "poles": 2,)", false, true},
  };
  // The filter text is spliced in between "wave" and "attack". Its entries carry their own
  // trailing comma, so the empty one still leaves valid JSON.
  const std::string head = R"({"duration": 1, "layers": [{"wave": "noise", )";
  const std::string tail = R"( "attack": 0, "release": 0}]})";
  const std::vector<float> open = render((head + tail).c_str());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.filter);
    const std::vector<float> s = render((head + c.filter + tail).c_str());
    // Measured against the unfiltered noise, because noise is uneven from one frequency to the
    // next. This relies on the same noise coming out of each render. 100 Hz lies below both
    // cutoffs and 10000 Hz above both.
    const double low = toneLevel(s, 100) / toneLevel(open, 100), high = toneLevel(s, 10000) / toneLevel(open, 10000);
    EXPECT_EQ(low > 0.5, c.keepsLow) << low;
    EXPECT_EQ(high > 0.5, c.keepsHigh) << high;
  }
}

TEST_F(AudioSynthTest, RepeatsAndRestsLeaveSilenceWhereDescribed) {
  struct Case {
    const char* description;
    float seconds;
    std::vector<std::pair<float, bool>> soundAt;  // (time, sounding)
  };
  // With repeat [3, 0.5], the 0.2 s sound starts at 0, 0.5 and 1.0 s, so the clip lasts 2 * 0.5 +
  // 0.2 = 1.2 s. In the second row a note of 0 is a rest, and four steps of 0.2 s fill the 0.8 s.
  // The probe times sit in the middle of a sound or well inside a gap.
  const Case kCases[] = {
      {R"({"duration": 0.2, "repeat": [3, 0.5], "layers": [{"wave": "square", "freq": 500}]})",
       1.2f,
       {{0.1f, true}, {0.35f, false}, {0.6f, true}, {0.85f, false}, {1.1f, true}}},
      {R"({"duration": 0.8, "layers": [{"wave": "saw", "notes": [300, 0, 400, 0], "step": 0.2}]})",
       0.8f,
       {{0.1f, true}, {0.3f, false}, {0.5f, true}, {0.7f, false}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.description);
    const std::vector<float> s = render(c.description);
    EXPECT_EQ(s.size(), static_cast<size_t>(std::lround(c.seconds * kRate)));
    for (auto [t, sounding] : c.soundAt) {
      const size_t at = static_cast<size_t>(t * kRate);
      // Looks at 400 samples around the time, since a single sample of a sounding wave may be near
      // zero. Probe times must lie at least 200 samples from the start, or the unsigned
      // subtraction wraps.
      EXPECT_EQ(rms(s, at - 200, at + 200) > 0.05, sounding) << "at " << t;
    }
  }
}

TEST_F(AudioSynthTest, LoopingClipsRunOnIntoTheirStart) {
  // 441.3 Hz does not fit 0.5 s a whole number of times, so a plain cut leaves a step.
  struct Case {
    const char* loop;
    bool seamless;
  };
  for (const Case& c : {Case{"true", true}, Case{"false", false}}) {
    SCOPED_TRACE(c.loop);
    const std::string d = std::string(R"({"duration": 0.5, "loop": )") + c.loop +
                          R"(, "layers": [{"wave": "sine", "freq": 441.3, "attack": 0, "release": 0}]})";
    const std::vector<float> s = render(d.c_str());
    float largest = 0;
    for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    // The jump from the last sample back to the first may be no bigger than the largest step
    // inside the wave, with 1% for rounding. 441.3 Hz makes 220.65 cycles in 0.5 s, so the plain
    // cut ends partway through a cycle and fails this, as the second row expects.
    EXPECT_EQ(std::abs(s.back() - s.front()) <= largest * 1.01f, c.seamless);
  }
}

TEST_F(AudioSynthTest, NormalizeSetsThePeakAndLoudSumsAreScaledNotClipped) {
  // Normalising works upward as well: a gain of 0.1 has to be raised about five times to peak at
  // 0.5.
  const std::vector<float> quiet = render(R"({"duration": 0.3, "normalize": 0.5, "layers": [
      {"wave": "sine", "freq": 300, "gain": 0.1}]})");
  EXPECT_NEAR(peak(quiet), 0.5f, 1e-4f);
  const std::vector<float> loud = render(R"({"duration": 0.3, "layers": [
      {"wave": "sine", "freq": 300, "gain": 3}, {"wave": "sine", "freq": 300, "gain": 3}]})");
  EXPECT_NEAR(peak(loud), 1.0f, 1e-4f);
  // Scaled, so the wave keeps its shape: clipped at 1 it would sit there most of the time.
  size_t atTop = 0;
  for (float x : loud) atTop += std::abs(x) > 0.999f;
  // A pure sine spends about 3% of its time above 0.999 of its peak, under the 5% allowed. A sum
  // reaching 6 and cut off at 1 would sit there for almost 90% of it.
  EXPECT_LT(atTop, loud.size() / 20);
}

// ---- failures ------------------------------------------------------------------------------

TEST_F(AudioSynthTest, BadDescriptionLogsOnceAndPlaysShortSilence) {
  // Four layers of noise each as long as a clip may be: 120 s of sound to render.
  std::string costly = R"({"duration": 30, "layers": [)";
  for (int i = 0; i < 4; ++i) costly += std::string(i ? ", " : "") + R"({"wave": "noise"})";
  costly += "]}";
  struct Case {
    std::string description;
    const char* reason;  // part of the log line
  };
  // Some rows sit just past a limit: seed 4294967296 is 2^32, one more than 32 bits hold, and 64
  // repeats at 0.5 s of a 1 s sound last 63 * 0.5 + 1 = 32.5 s. The 100,000 brackets must be
  // refused by depth, as a parser that recursed through them could exhaust the stack.
  const Case kCases[] = {
      {R"({"layers": [{"wave": "sine"}]})", "missing \"duration\""},
      {R"({"duration": 1e999, "layers": [{"wave": "sine"}]})", "the number 1e999 is out of range"},
      {R"({"duration": 0.5, "seed": 4294967296, "layers": [{"wave": "sine"}]})", "seed: must be between"},
      {R"({"duration": 0.5, "layers": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}",
       "nested more than 256 levels deep"},
      {R"({"duration": 31, "layers": [{"wave": "sine"}]})", "duration: must be between 0.001 and 30"},
      {R"({"duration": 1, "repeat": [64, 0.5], "layers": [{"wave": "sine"}]})", "longer than 30 s"},
      {costly, "120 s of sound to render, more than the 100 s one clip may"},
      {R"({"duration": 0.5, "layers": [{"wave": "kazoo"}]})", "kazoo"},
      {R"({"duration": 0.5, "layers": [{"wave": "sine", "frequency": 300}]})", "frequency: unknown key"},
      {R"({"duration": -1, "layers": [{"wave": "sine"}]})", "duration: must be between"},
      {R"({"duration": 0.5, "layers": [{"wave": "sine", "attack": "slow"}]})", "attack: expected a number"},
      {R"({"duration": 0.5, "layers": []})", "layers"},
      {R"({"duration": 0.5, "loop": true, "repeat": [2, 1], "layers": [{"wave": "sine"}]})", "cannot repeat"},
      {R"({"duration": 0.5, "layers": [{"wave": "sine", "notes": [300]}]})", "need \"step\""},
      {R"({"duration": 0.5, "layers": [)", "not valid JSON"},
      {R"([1, 2, 3])", "expected an object"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.description);
    log::clear();
    // A new library for each row, since they all describe a clip under the same name and the
    // warnings are counted per row.
    ClipLibrary lib;
    lib.describe("broken", c.description);
    const AudioClip& clip = lib.get("broken");
    // The second request must not log again; the counts below would then be 2. In play, a broken
    // clip may be asked for over and over.
    lib.get("broken");
    EXPECT_EQ(warningsAbout("clip \"broken\""), 1u);
    EXPECT_EQ(warningsAbout(c.reason), 1u);
    EXPECT_NEAR(clip.length(), ClipLibrary::kSilentSeconds, 1e-6);
    EXPECT_EQ(peak(clip.samples), 0.0f);
  }
}

TEST_F(AudioSynthTest, UnknownClipAndBadFileGiveSilenceWithOneLine) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("pitchside-audio-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Each stream is a temporary, so it is flushed and closed at the end of its statement, before
  // any library reads the file.
  std::ofstream(dir / "broken.json") << R"({"kick": {"duration": 0.2,)";
  std::ofstream(dir / "beyond.json") << R"({"kick": {"duration": 1e999}})";
  std::ofstream(dir / "deep.json") << R"({"kick": )" << std::string(100'000, '[') << std::string(100'000, ']') << "}";
  struct Case {
    std::string file;
    const char* reason;
  };
  // The columns count from 1. In beyond.json the number starts at column 23. In deep.json the
  // outer object is level 1 and the first bracket is at column 10, so the 256th bracket, at column
  // 265, is the one that opens level 257.
  const Case kCases[] = {
      {"", "no such clip"},
      {(dir / "missing.json").string(), "cannot read"},
      {(dir / "broken.json").string(), "is not valid"},
      {(dir / "beyond.json").string(), "is not valid: line 1, column 23: the number 1e999 is out of range"},
      {(dir / "deep.json").string(), "is not valid: line 1, column 265: nested more than 256 levels deep"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.reason);
    log::clear();
    ClipLibrary lib(c.file);
    // Whatever was wrong with the file, asking for a clip still returns a usable, silent one.
    EXPECT_EQ(peak(lib.get("no_such_sound").samples), 0.0f);
    EXPECT_EQ(warningsAbout(c.reason), 1u);
  }
  fs::remove_all(dir);
}

TEST_F(AudioSynthTest, ClipsPastWhatALibraryMayRenderTogetherPlaySilence) {
  // Each clip asks for 90 s of sound to render: six fit the library's 600 s, the seventh does not.
  const std::string ninety = R"({"duration": 30, "layers": [{"wave": "sine"}, {"wave": "saw"}, {"wave": "sine"}]})";
  ClipLibrary lib({}, 1000);  // a low rate keeps the test quick; the budget counts seconds
  for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) lib.describe(name, ninety);
  log::clear();
  // Order matters, as the budget is spent when clips are asked for: six clips take 540 s, and g
  // would bring the total to 630 s.
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) EXPECT_GT(peak(lib.get(name).samples), 0.1f) << name;
  EXPECT_EQ(peak(lib.get("g").samples), 0.0f);
  EXPECT_EQ(warningsAbout("past the 600 s of sound they may render together"), 1u);
}

TEST_F(AudioSynthTest, ClipsHaveTheirLengthAtOnceHoweverTheirSamplesAreMade) {
  const char* kNames[] = {"kick", "whistle", "crowd", "no_such_sound"};
  // reference keeps the default mode, which has the samples ready when get() returns, so it serves
  // as the standard for the other two.
  ClipLibrary reference, worker, never;
  worker.setRendering(ClipLibrary::Rendering::Worker);
  never.setRendering(ClipLibrary::Rendering::Never);
  worker.prepareAll();  // queues every clip; those asked for below jump the queue
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    const AudioClip& r = reference.get(name);
    ASSERT_TRUE(r.isReady());
    // The worker may not have made this clip yet. Its length must be right regardless, so that
    // code can rely on it before the samples exist.
    EXPECT_EQ(worker.get(name).sampleCount(), r.sampleCount());
    EXPECT_EQ(never.get(name).sampleCount(), r.sampleCount());
    EXPECT_FLOAT_EQ(never.get(name).length(), r.length());
    // A clip that is never heard costs no synthesis (a missing one is its short silence).
    EXPECT_EQ(never.get(name).isReady(), std::string(name) == "no_such_sound");
  }
  // Samples may be read only once the worker is done with them; comparing earlier would race with
  // its writes.
  worker.waitForWorker();
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(worker.get(name).isReady());
    EXPECT_EQ(worker.get(name).samples, reference.get(name).samples);
  }
  // Each described clip was rendered once, even those both queued by prepareAll() and asked for by
  // name. The extra one is no_such_sound, which names() does not list.
  EXPECT_EQ(worker.renderedCount(), worker.names().size() + 1);
}

TEST_F(AudioSynthTest, ClipsMadeInFramesComeAFewAtATimeAClipWantedNowFirst) {
  const std::string late = R"({"duration": 0.2, "layers": [{"wave": "saw", "freq": 300}]})";
  ClipLibrary reference, frames;
  reference.describe("late", late);
  frames.setRendering(ClipLibrary::Rendering::Frames);
  frames.prepareAll();  // queues every described clip, none made yet
  EXPECT_EQ(frames.queuedCount(), frames.names().size());
  // Described after prepareAll(), so it is not among the clips queued above and enters the queue
  // through the get() below.
  frames.describe("late", late);
  const AudioClip& wanted = frames.get("late");  // asked for in play: ahead of the queue
  EXPECT_FALSE(wanted.isReady());
  EXPECT_FALSE(frames.get("whistle").isReady());
  // No time at all still makes one clip, so a busy frame cannot starve the queue.
  EXPECT_EQ(frames.renderQueued(0), 1);
  // The one clip made has to be late: it was requested last of all the described clips, yet goes
  // before them, and before whistle, which was asked for after it.
  ASSERT_TRUE(wanted.isReady());
  EXPECT_EQ(wanted.samples, reference.get("late").samples);
  frames.waitForWorker();  // the rest, here and now
  EXPECT_EQ(frames.queuedCount(), 0u);
  for (const std::string& name : frames.names()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(frames.get(name).isReady());
    EXPECT_EQ(frames.get(name).samples, reference.get(name).samples);
  }
  // With nothing queued the count is 0 even though there is time to spend; the one-clip minimum
  // applies to a queue that has something in it.
  EXPECT_EQ(frames.renderQueued(1), 0);
}

TEST_F(AudioSynthTest, AVoiceOfAClipNotYetMadePlaysOnSilentlyInStep) {
  AudioClip clip;
  // Built by hand instead of by a library, so the test decides the moment at which the clip
  // becomes ready.
  clip.frames = 400;
  clip.samples.assign(400, 0.5f);  // written, but not yet published
  Mixer mixer(kRate);
  std::vector<MixCommand> start(1);
  start[0].voice = 1;
  start[0].clip = &clip;
  mixer.submit(start, 1, false);
  std::vector<float> out(100);
  mixer.render(out.data(), 100);
  EXPECT_EQ(peak(out), 0.0f);
  // From here on the mixer may read the samples. The voice started earlier picks them up by
  // itself, with no new command.
  clip.markReady();
  mixer.render(out.data(), 100);
  EXPECT_FLOAT_EQ(out.front(), 0.5f);
  std::vector<uint32_t> ended;
  std::vector<VoiceTime> times;
  mixer.collect(ended, times);
  ASSERT_EQ(times.size(), 1u);
  // 100 silent frames plus 100 heard ones make 200. If the position had waited for the samples,
  // the sound would lag behind the game by the time they took to make.
  EXPECT_NEAR(times[0].seconds, 200.0f / kRate, 1e-6f) << "the silent part counted toward the position";
  out.resize(300);
  // 200 of the clip's 400 frames are left, so asking for 300 runs past the end, and the voice is
  // reported as ended under the id it was started with.
  mixer.render(out.data(), 300);
  mixer.collect(ended, times);
  EXPECT_EQ(ended, std::vector<uint32_t>{1});
}

}  // namespace
}  // namespace pitch
