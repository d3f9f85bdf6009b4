/*
 * Turns a JSON clip description into float samples in two stages that share no state except the
 * ClipDesc passed between them. parseClipDesc checks each key against its limits, expands melodies
 * into plain layers and numbers the layers. renderClip then has renderLayer add the layers into
 * one play, closes the seam of a loop or lays out the repeats, and sets the level last. Rendering
 * relies on the limits enforced while parsing, so a description should have parsed successfully
 * first. Random values come from seeds in the description, which keeps the output repeatable.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace pitch {

using json = nlohmann::json;

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kMaxClipSeconds = kMaxClipDescSeconds;
constexpr size_t kMaxLayers = kMaxClipDescLayers;

// ---- parsing -------------------------------------------------------------------------------

bool fail(std::string& error, const std::string& where, const std::string& what) {
  // The result is false in both cases, so a caller can report an error and give up in one return
  // expression.
  error = where.empty() ? what : where + ": " + what;
  return false;
}

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

bool readNumber(const json& v, const std::string& where, double lo, double hi, float& out, std::string& error) {
  if (!v.is_number()) return fail(error, where, "expected a number, got " + jsonExcerpt(v));
  // The limits are compared in double, before narrowing to float. The finite test is needed
  // because NaN would slip through both comparisons. `out` keeps its old value on failure.
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi)
    return fail(error, where, "must be between " + fmt(lo) + " and " + fmt(hi) + ", got " + fmt(d));
  out = static_cast<float>(d);
  return true;
}

bool readInt(const json& v, const std::string& where, int lo, int hi, int& out, std::string& error) {
  long long d = 0;
  // A number written as 2.0 is stored as floating point and refused here, even though its value is
  // whole.
  if (!v.is_number_integer()) return fail(error, where, "expected a whole number, got " + jsonExcerpt(v));
  if (!jsonWholeNumber(v, lo, hi, d))
    return fail(error, where, "must be between " + fmt(lo) + " and " + fmt(hi) + ", got " + jsonExcerpt(v));
  out = static_cast<int>(d);
  return true;
}

// [rate, depth] pairs for the three modulations.
bool readPair(const json& v, const std::string& where, double hiA, double hiB, float& a, float& b, std::string& error) {
  if (!v.is_array() || v.size() != 2) return fail(error, where, "expected [rate, depth], got " + jsonExcerpt(v));
  // The first number may already be stored when the second one fails, so a caller must drop the
  // layer on false.
  return readNumber(v[0], where + "[0]", 0, hiA, a, error) && readNumber(v[1], where + "[1]", 0, hiB, b, error);
}

bool parseWave(const json& v, const std::string& where, Wave& out, std::string& error) {
  static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                        {"square", Wave::Square},
                                                        {"saw", Wave::Saw},
                                                        {"triangle", Wave::Triangle},
                                                        {"noise", Wave::Noise}};
  // A value that is not a string must skip the loop, since get<std::string>() would throw on it;
  // it ends in the same error as an unknown name.
  if (v.is_string())
    for (const auto& [name, wave] : kWaves)
      if (v.get<std::string>() == name) {
        out = wave;
        return true;
      }
  return fail(error, where, "unknown wave " + jsonExcerpt(v) + " (sine, square, saw, triangle or noise)");
}

// Ties a JSON key to the field it fills and its inclusive limits, so a further plain number needs
// a table row and no parsing code. The lower limits also protect the -1 defaults of freqEnd,
// length and lowpassEnd: a description cannot state a negative value, so a negative one means the
// key was absent.
struct NumberKey {
  const char* key;
  float SynthLayer::*member;
  double lo, hi;
};
constexpr NumberKey kLayerNumbers[] = {
    {"freq", &SynthLayer::freq, 0, 22050},
    {"freqEnd", &SynthLayer::freqEnd, 0, 22050},
    {"duty", &SynthLayer::duty, 0.01, 0.99},
    {"gain", &SynthLayer::gain, 0, 8},
    {"start", &SynthLayer::start, 0, kMaxClipSeconds},
    {"length", &SynthLayer::length, 0.001, kMaxClipSeconds},
    {"attack", &SynthLayer::attack, 0, kMaxClipSeconds},
    {"decay", &SynthLayer::decay, 0, kMaxClipSeconds},
    {"sustain", &SynthLayer::sustain, 0, 1},
    {"release", &SynthLayer::release, 0, kMaxClipSeconds},
    {"curve", &SynthLayer::curve, 0.1, 10},
    {"lowpass", &SynthLayer::lowpass, 0, 22050},
    {"lowpassEnd", &SynthLayer::lowpassEnd, 1, 22050},
    {"highpass", &SynthLayer::highpass, 0, 22050},
};
// The rate limit is shared and passed by readLayerKey; the depth limit differs because vibrato
// depth is in Hz while the others are fractions. A fraction of at most 1 keeps the loudness factor
// from going negative.
struct PairKey {
  const char* key;
  float SynthLayer::*rate;
  float SynthLayer::*depth;
  double depthMax;
};
constexpr PairKey kLayerPairs[] = {
    {"vibrato", &SynthLayer::vibratoRate, &SynthLayer::vibratoDepth, 10000},
    {"tremolo", &SynthLayer::tremoloRate, &SynthLayer::tremoloDepth, 1},
    {"flutter", &SynthLayer::flutterRate, &SynthLayer::flutterDepth, 1},
};

// Reads one layer key; false with `error` set on a bad value or an unknown key.
bool readLayerKey(const std::string& key, const json& v, const std::string& at, SynthLayer& L,
                  std::vector<float>& notes, float& step, float& noteLength, std::string& error) {
  for (const NumberKey& k : kLayerNumbers)
    if (key == k.key) return readNumber(v, at, k.lo, k.hi, L.*k.member, error);
  for (const PairKey& k : kLayerPairs)
    if (key == k.key) return readPair(v, at, 200, k.depthMax, L.*k.rate, L.*k.depth, error);
  if (key == "wave") return parseWave(v, at, L.wave, error);
  if (key == "poles") return readInt(v, at, 1, 4, L.poles, error);
  // The melody keys have no field in SynthLayer. They go to locals of parseLayer, which uses them
  // up when it expands the notes.
  if (key == "step") return readNumber(v, at, 0.001, kMaxClipSeconds, step, error);
  if (key == "noteLength") return readNumber(v, at, 0.001, kMaxClipSeconds, noteLength, error);
  if (key == "sweep") {
    // Comparing a JSON value that is not a string with text gives unequal, so numbers and lists
    // are refused here too.
    if (v != "exp" && v != "linear") return fail(error, at, "expected \"exp\" or \"linear\", got " + jsonExcerpt(v));
    L.linearSweep = v == "linear";
    return true;
  }
  if (key == "notes") {
    if (!v.is_array() || v.empty() || v.size() > kMaxLayers)
      return fail(error, at, "expected a list of 1 to 256 frequencies");
    for (size_t i = 0; i < v.size(); ++i)
      if (!readNumber(v[i], at + "[" + std::to_string(i) + "]", 0, 22050, notes.emplace_back(), error)) return false;
    return true;
  }
  return fail(error, at, "unknown key");
}

// Appends one layer for a plain description, or one per sounding note for a melody. Keys can
// arrive in any order, so rules that involve several keys are checked after the loop.
bool parseLayer(const json& j, const std::string& where, std::vector<SynthLayer>& out, std::string& error) {
  if (!j.is_object()) return fail(error, where, "expected an object, got " + jsonExcerpt(j));
  if (!j.contains("wave")) return fail(error, where, "missing \"wave\"");
  SynthLayer L;
  std::vector<float> notes;
  // Both start at values that cannot be read from JSON, where the minimum is 0.001, so a positive
  // value later means the key was given.
  float step = 0, noteLength = -1;
  for (const auto& [key, v] : j.items())
    if (!readLayerKey(key, v, where + "." + key, L, notes, step, noteLength, error)) return false;
  const bool hasFreq = j.contains("freq"), hasLength = j.contains("length");
  L.timed = hasLength;
  // Noise without a "freq" must lose the 440 Hz default: renderLayer draws a fresh random value
  // per sample only at frequency 0.
  if (L.wave == Wave::Noise && !hasFreq) L.freq = 0;
  if (L.lowpassEnd > 0 && L.lowpass <= 0) return fail(error, where, "\"lowpassEnd\" needs \"lowpass\"");
  // An empty "notes" list was refused while reading, so an empty vector here means the key was
  // absent.
  if (notes.empty()) {
    if (step > 0 || noteLength > 0) return fail(error, where, "\"step\" and \"noteLength\" need \"notes\"");
    out.push_back(L);
    return true;
  }
  if (step <= 0) return fail(error, where, "\"notes\" need \"step\"");
  if (hasLength) return fail(error, where, "a melody takes \"noteLength\", not \"length\"");
  // With a "freq" each note sweeps by the ratio freqEnd / freq; without, every note sweeps to freqEnd.
  const float ratio = hasFreq && L.freqEnd >= 0 && L.freq > 0 ? L.freqEnd / L.freq : -1;
  for (size_t i = 0; i < notes.size(); ++i) {
    // A rest adds no layer but still uses up its index, and so its time: with notes 523, 659, 0,
    // 784 and step 0.12, the last one starts at 0.36 s. A melody of nothing but rests adds no
    // layers at all.
    if (notes[i] <= 0) continue;  // a rest
    SynthLayer n = L;
    if (L.wave != Wave::Noise) {  // for noise a note only marks a hit; its grain stays "freq"
      n.freq = notes[i];
      // With "freq" 400 and "freqEnd" 200 the ratio is 0.5, so a note of 800 falls to 400 Hz. With
      // "freq" but no "freqEnd" the ratio stays -1 and the copied freqEnd of -1 means no sweep.
      n.freqEnd = ratio >= 0 ? notes[i] * ratio : L.freqEnd;
    }
    n.start = L.start + static_cast<float>(i) * step;
    // Without "noteLength" the notes follow each other directly; a length above the step makes
    // them overlap and sum.
    n.length = noteLength > 0 ? noteLength : step;
    n.timed = true;
    out.push_back(n);
  }
  return true;
}

// ---- rendering -----------------------------------------------------------------------------

// A small generator of its own, so that clip noise never draws from (and never shifts) the
// game's seeded random sequence.
struct Noise {
  uint32_t s;
  // Zero must be replaced because shifts and xors would keep a zero state at zero forever.
  explicit Noise(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result covers -1 up to
  // just below 1 and cannot round up to 1. unit() does the same for 0 to just below 1.
  float bipolar() { return static_cast<float>(next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
  float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
};

// Blends clip seed and layer seed so that layers of one clip get different noise. Unsigned
// overflow wraps by definition, which keeps the result the same across platforms.
uint32_t mixSeed(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  return h;
}

// Band-limits the jumps of square and saw waves so high notes do not alias into noise.
double polyBlep(double t, double dt) {
  // A stopped oscillator has dt 0 and no jump to smooth, and the divisions below would fail.
  // Otherwise the correction reaches one sample to either side of the wrap: it rises from 0 to 1
  // just before it, and climbs from -1 back to 0 just after. Subtracted from a saw, that draws
  // both sides of the jump to 0.
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0;
}

// Value at fraction u of the way from a to b; a negative b means no sweep. Halfway from 400 to 100
// the exponential path gives 200 and the linear one 250. An end at 0 forces the linear path, as a
// ratio to or from 0 has no usable power.
double sweep(double a, double b, double u, bool linear) {
  if (b < 0) return a;
  if (linear || a <= 0 || b <= 0) return a + (b - a) * u;
  return a * std::pow(b / a, u);
}

// Loudness rises from 0 to 1 in the attack, falls to the sustain level in the decay and stays
// there. With sustain 0.8 and curve 2, halfway through the decay gives 0.8 + 0.2 * 0.25 = 0.85.
float envelope(const SynthLayer& L, double t, double len, bool withRelease) {
  double e = 1;
  if (L.attack > 0 && t < L.attack) {
    e = t / L.attack;
  } else if (L.decay > 0 && t < L.attack + L.decay) {
    const double p = std::min(1.0, (t - L.attack) / L.decay);  // float limits can overshoot by an ulp
    e = L.sustain + (1.0 - L.sustain) * std::pow(1.0 - p, L.curve);
  } else {
    e = L.sustain;
  }
  // Release multiplies the level reached so far, so it can overlap attack or decay without a jump.
  // Rounding to whole samples can put t past len, and a negative base with a fractional curve
  // would give NaN, hence the max.
  if (withRelease && L.release > 0 && t > len - L.release) e *= std::pow(std::max(0.0, (len - t) / L.release), L.curve);
  return static_cast<float>(e);
}

// Smooth random loudness: cosine steps between random levels, `rate` of them a second. Read at
// times that only grow.
class Flutter {
 public:
  Flutter(uint32_t seed, float rate, float depth) : rng_(seed), rate_(rate), depth_(depth) {
    from_ = rng_.unit();
    to_ = rng_.unit();
  }
  float gainAt(double t) {
    if (depth_ <= 0 || rate_ <= 0) return 1;
    const double pos = t * rate_;
    // Catches up one segment at a time with one draw for each, so the levels depend on the time
    // reached and not on how often it is read. At rate 6, reading t = 0.5 after t = 0 makes three
    // draws.
    while (pos >= segment_ + 1) {
      ++segment_;
      from_ = to_;
      to_ = rng_.unit();
    }
    const double k = 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * (pos - segment_));
    return static_cast<float>(1.0 - depth_ * (from_ + (to_ - from_) * k));
  }

 private:
  Noise rng_;
  float rate_, depth_;
  float from_, to_;
  double segment_ = 0;
};

// Pitch, filter cutoff and loudness change slowly next to the waveform, so they are worked out
// every kControl samples (0.7 ms), loudness interpolated in between; only the oscillator and the
// filters run per sample. That keeps rendering a scene's clips to a few milliseconds.
constexpr size_t kControl = 32;

// Adds one layer to `out` without clearing it, which is how layers are summed. `playSeconds`
// matters only to a layer without a length of its own.
void renderLayer(const SynthLayer& L, uint32_t clipSeed, double playSeconds, bool withRelease, int rate,
                 std::vector<float>& out) {
  const double sr = rate;
  const size_t first = static_cast<size_t>(std::lround(L.start * sr));
  if (first >= out.size()) return;
  const double lenSec = L.length >= 0 ? L.length : std::max(0.0, playSeconds - L.start);
  // A layer reaching past the buffer is cut off, but its sweep and envelope still follow the full
  // lenSec and are not squeezed to fit.
  const size_t n = std::min(out.size() - first, static_cast<size_t>(std::lround(lenSec * sr)));

  // Waveform noise and flutter get separate generators; the changed clip seed below keeps them
  // from starting on the same sequence.
  Noise noise(mixSeed(clipSeed, L.seed));
  Flutter flutter(mixSeed(clipSeed ^ 0xF1u, L.seed), L.flutterRate, L.flutterDepth);
  float held = noise.bipolar();
  double phase = 0;
  float lp[4] = {0, 0, 0, 0}, hp[4] = {0, 0, 0, 0};
  const int poles = std::clamp(L.poles, 1, 4);
  // Share of the remaining distance a filter stage moves per sample: 200 Hz at a rate of 44100
  // gives about 0.028. It is computed once because the high-pass does not sweep; 0 switches it
  // off.
  const float hpA = L.highpass > 0 ? static_cast<float>(1.0 - std::exp(-kTwoPi * L.highpass / sr)) : 0.0f;

  auto frequencyAt = [&](double t) {
    double f = sweep(L.freq, L.freqEnd, lenSec > 0 ? t / lenSec : 0, L.linearSweep);
    if (L.vibratoDepth > 0) f += L.vibratoDepth * std::sin(kTwoPi * L.vibratoRate * t);
    // Vibrato deeper than the pitch would make the frequency negative and run the phase backwards,
    // while the wrap below handles only phases of 1 and more.
    return std::max(0.0, f);
  };
  auto loudnessAt = [&](double t) {
    float amp = L.gain * envelope(L, t, lenSec, withRelease);
    if (L.tremoloDepth > 0)
      amp *= static_cast<float>(1.0 - L.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * L.tremoloRate * t)));
    return amp * flutter.gainAt(t);
  };

  float ampFrom = loudnessAt(0);
  for (size_t b = 0; b < n; b += kControl) {
    const size_t m = std::min(kControl, n - b);
    const double t0 = static_cast<double>(b) / sr;
    // The end level of a block becomes the start level of the next, so loudness has no steps
    // between blocks, and Flutter sees growing times as it requires. The last block may be short:
    // 100 samples run as 32, 32, 32 and 4.
    const float ampTo = loudnessAt(static_cast<double>(b + m) / sr);
    const double f = frequencyAt(t0);
    const double dt = f / sr;
    float lpA = 0;
    if (L.lowpass > 0) {
      // The cutoff sweeps exponentially whatever "sweep" says; that key applies to the pitch.
      const double fc = sweep(L.lowpass, L.lowpassEnd, lenSec > 0 ? t0 / lenSec : 0, false);
      lpA = static_cast<float>(1.0 - std::exp(-kTwoPi * fc / sr));
    }
    float* dst = out.data() + first + b;
    for (size_t j = 0; j < m; ++j) {
      double s = 0;
      switch (L.wave) {
        case Wave::Sine:
          s = std::sin(kTwoPi * phase);
          break;
        case Wave::Square:
          // The wave jumps up at phase 0 and down at `duty`, so the second correction has the
          // opposite sign and a phase shifted to be 0 at the falling edge: with duty 0.25, phase
          // 0.25 maps to 0.
          s = (phase < L.duty ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(std::fmod(phase + 1.0 - L.duty, 1.0), dt);
          break;
        case Wave::Saw:
          s = 2.0 * phase - 1.0 - polyBlep(phase, dt);
          break;
        case Wave::Triangle:
          // Runs from -1 at phase 0 to 1 at 0.5 and back. It has no jumps, so it needs no
          // correction.
          s = 1.0 - 4.0 * std::abs(phase - 0.5);
          break;
        case Wave::Noise:
          s = f > 0 ? held : noise.bipolar();
          break;
      }
      phase += dt;
      // floor also brings back a phase that advanced by more than a whole cycle. Held noise
      // changes on the wrap: 441 Hz at a rate of 44100 keeps a value for about 100 samples.
      if (phase >= 1.0) {
        phase -= std::floor(phase);
        if (L.wave == Wave::Noise) held = noise.bipolar();
      }

      float x = static_cast<float>(s);
      if (hpA > 0)
        for (int p = 0; p < poles; ++p) {
          // A stage follows the slow part of its input and subtracts it, leaving the fast part.
          // Stages feed one another, and their state must outlive the block or the sound would
          // click at block borders.
          hp[p] += hpA * (x - hp[p]);
          x -= hp[p];
        }
      if (lpA > 0)
        for (int p = 0; p < poles; ++p) {
          lp[p] += lpA * (x - lp[p]);
          x = lp[p];
        }
      dst[j] += x * (ampFrom + (ampTo - ampFrom) * (static_cast<float>(j) / static_cast<float>(m)));
    }
    ampFrom = ampTo;
  }
}

float peakOf(const std::vector<float>& v) {
  float p = 0;
  for (float x : v) p = std::max(p, std::abs(x));
  return p;
}

}  // namespace

float ClipDesc::length() const {
  if (loop) return duration;
  // The last play sounds in full: 3 plays of 0.7 s, 0.35 s apart, last 2 * 0.35 + 0.7 = 1.4 s.
  return static_cast<float>(repeatCount - 1) * repeatInterval + duration;
}

float ClipDesc::renderSeconds() const {
  double total = 0;
  // Mirrors the `fade` of renderClip and has to change with it. An 8 s loop of two beds counts as
  // 2 * 8.3 = 16.6 s. Repeats add nothing, since they are copies of one rendered play.
  const double overrun = loop ? std::min(duration / 4.0, 0.3) : 0.0;  // a looping bed's crossfade
  for (const SynthLayer& L : layers) {
    const double len = L.length >= 0 ? L.length : std::max(0.0, static_cast<double>(duration) - L.start);
    total += len + (L.timed ? 0.0 : overrun);
  }
  return static_cast<float>(total);
}

bool parseClipDesc(const json& j, ClipDesc& out, std::string& error) {
  // The old content goes first, so after a failure `out` holds a partly read description and must
  // not be rendered.
  out = ClipDesc{};
  if (!j.is_object()) return fail(error, "", "expected an object, got " + jsonExcerpt(j));
  if (!j.contains("duration")) return fail(error, "", "missing \"duration\"");
  if (!j.contains("layers")) return fail(error, "", "missing \"layers\"");
  for (const auto& [key, v] : j.items()) {
    bool ok = true;
    if (key == "about")
      ok = v.is_string() || fail(error, key, "expected text");
    else if (key == "duration")
      ok = readNumber(v, key, 0.001, kMaxClipSeconds, out.duration, error);
    else if (key == "gain")
      ok = readNumber(v, key, 0, 8, out.gain, error);
    else if (key == "normalize")
      ok = readNumber(v, key, 0, 1, out.normalize, error);
    else if (key == "seed") {
      int seed = 0;
      ok = readInt(v, key, 0, 0x7FFFFFFF, seed, error);
      out.seed = static_cast<uint32_t>(seed);
    } else if (key == "repeat") {
      ok = v.is_array() && v.size() == 2
               ? readInt(v[0], "repeat[0]", 1, 64, out.repeatCount, error) &&
                     readNumber(v[1], "repeat[1]", 0, kMaxClipSeconds, out.repeatInterval, error)
               : fail(error, key, "expected [count, interval], got " + jsonExcerpt(v));
    } else if (key == "loop") {
      if (v.is_boolean())
        out.loop = v.get<bool>();
      else
        ok = fail(error, key, "expected true or false, got " + jsonExcerpt(v));
    } else if (key == "layers") {
      if (!v.is_array() || v.empty()) ok = fail(error, key, "expected a non-empty list of layers");
      for (size_t i = 0; ok && i < v.size(); ++i) {
        ok = parseLayer(v[i], "layers[" + std::to_string(i) + "]", out.layers, error);
        // Checked after each layer, as a single one can bring up to 256 notes; a long list is
        // stopped early rather than expanded in full.
        if (ok && out.layers.size() > kMaxLayers)
          ok = fail(error, key, "more than " + std::to_string(kMaxLayers) + " layers (notes count as layers)");
      }
    } else
      ok = fail(error, key, "unknown key");
    if (!ok) return false;
  }
  // These limits combine several keys, so they wait until all of them are read.
  if (out.loop && out.repeatCount > 1) return fail(error, "repeat", "a looping clip cannot repeat");
  if (out.length() > kMaxClipSeconds)
    return fail(error, "repeat", "the clip would be longer than " + fmt(kMaxClipSeconds) + " s");
  // Rendering costs in proportion to the sound of every layer; a clip above the budget would
  // stall whatever renders it.
  if (out.renderSeconds() > kMaxClipDescRenderSeconds)
    return fail(error, "layers",
                "the layers add up to " + fmt(out.renderSeconds()) + " s of sound to render, more than the " +
                    fmt(kMaxClipDescRenderSeconds) + " s one clip may");
  // Numbering by position gives two identical noise layers different noise. Inserting a layer or a
  // sounding note therefore changes the noise of those after it.
  for (size_t i = 0; i < out.layers.size(); ++i) out.layers[i].seed = static_cast<uint32_t>(i + 1);
  return true;
}

void renderClip(const ClipDesc& d, int sampleRate, std::vector<float>& out) {
  const double sr = sampleRate;
  const size_t total = static_cast<size_t>(std::lround(d.length() * sr));
  const size_t play = static_cast<size_t>(std::lround(d.duration * sr));

  // One play is rendered once and copied for the repeats, so they match sample for sample before
  // they overlap.
  std::vector<float> one(play, 0.0f);
  if (!d.loop) {
    for (const SynthLayer& L : d.layers) renderLayer(L, d.seed, d.duration, true, sampleRate, one);
  } else {
    // Beds (layers that run the whole play) are rendered on past the end without a release and
    // that overrun is crossfaded into the head, so noise, filters and modulation carry on across
    // the seam. Timed layers (notes, explicit lengths) are folded instead: a note ringing past
    // the end rings on into the start, and the first note keeps its attack.
    const size_t fade = std::min(play / 4, static_cast<size_t>(0.3 * sr));
    // The fade is 0.3 s, or a quarter of a short play: at 44100 Hz a 1 s loop fades over 11025
    // samples, a 2 s loop over 13230.
    std::vector<float> bed(play + fade, 0.0f);
    size_t timedEnd = play;
    for (const SynthLayer& L : d.layers)
      if (L.timed) timedEnd = std::max(timedEnd, static_cast<size_t>(std::lround((L.start + L.length) * sr)));
    // The cap of two plays keeps the folding below inside the first play; anything ringing longer
    // is cut.
    std::vector<float> timed(std::min(timedEnd, play * 2), 0.0f);
    for (const SynthLayer& L : d.layers) {
      // A bed is told that the play lasts as long as its whole buffer, so it sounds through the
      // overrun at its sustained level.
      if (L.timed)
        renderLayer(L, d.seed, d.duration, true, sampleRate, timed);
      else
        renderLayer(L, d.seed, static_cast<double>(bed.size()) / sr, false, sampleRate, bed);
    }
    // Equal power: beds are noise-like, so head and overrun are uncorrelated.
    for (size_t i = 0; i < fade; ++i) {
      const float w = static_cast<float>(i) / static_cast<float>(fade);
      // At i = 0 the head is entirely bed[play], the sample that follows the clip's last one, so
      // the loop joins there. Halfway both weights are about 0.707, whose squares add up to 1.
      bed[i] = bed[i] * std::sqrt(w) + bed[play + i] * std::sqrt(1.0f - w);
    }
    for (size_t i = play; i < timed.size(); ++i) timed[i - play] += timed[i];
    for (size_t i = 0; i < play; ++i) one[i] = bed[i] + timed[i];
  }

  out.assign(total, 0.0f);
  for (int r = 0; r < d.repeatCount; ++r) {
    const size_t at = static_cast<size_t>(std::lround(r * d.repeatInterval * sr));
    // Plays that overlap are summed. Offset and total are rounded separately, so the last play
    // could otherwise run a sample past the end.
    for (size_t i = 0; i < play && at + i < total; ++i) out[at + i] += one[i];
  }
  for (float& x : out) x *= d.gain;

  const float peak = peakOf(out);
  float scale = 1;
  // A silent clip has peak 0 and must not be divided by it. Normalizing overrides the effect of
  // "gain" on the final peak; without it, a peak of 1.6 still gives the scale 0.625 below,
  // bringing it to 1.
  if (d.normalize > 0 && peak > 0) scale = d.normalize / peak;
  if (peak * scale > 1.0f) scale = 1.0f / peak;
  if (scale != 1)
    for (float& x : out) x *= scale;
}

}  // namespace pitch
