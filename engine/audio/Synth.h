#pragma once
// The synthesiser behind every sound in the game. A clip is described in a few lines of JSON
// (assets/audio/clips.json) as layers of oscillators and noise, each with a pitch sweep, an
// envelope, modulation and simple filters, and rendered once into samples. Keeping sounds as
// descriptions means the repository holds no opaque audio and every sound can be reviewed and
// tuned as text.
//
// A description, with every key optional except "duration" and "layers":
//
//   "whistle": {
//     "about": "referee whistle",           free text for the reader
//     "duration": 0.7,                      seconds of one play
//     "gain": 0.8,                          applied to the sum of the layers
//     "normalize": 0.9,                     scale so the loudest sample reaches this
//     "repeat": [3, 0.35],                  play the layers this many times, this far apart
//     "loop": true,                         made for looping: the end runs on into the start
//                                           without a seam (see renderClip)
//     "seed": 7,                            noise seed; the same description renders the same
//     "layers": [{
//       "wave": "sine",                     sine, square, saw, triangle or noise
//       "freq": 2500, "freqEnd": 2300,      Hz; the sweep runs over the layer's length
//       "sweep": "exp",                     exp (musical) or linear
//       "duty": 0.5,                        square waves only
//       "gain": 1,
//       "start": 0, "length": 0.7,          seconds within one play; length defaults to the rest
//       "attack": 0.01, "decay": 0.05, "sustain": 0.8, "release": 0.1,
//       "curve": 1,                         >1 makes decay and release drop fast, then linger
//       "vibrato": [28, 150],               rate Hz, depth Hz
//       "tremolo": [28, 0.6],               rate Hz, depth 0..1
//       "flutter": [6, 0.5],                smooth random loudness changes: rate Hz, depth 0..1
//       "lowpass": 3000, "lowpassEnd": 800, one-pole low-pass cutoff in Hz, swept over the layer
//       "highpass": 200,                    one-pole high-pass cutoff in Hz
//       "poles": 2,                         1..4 filter stages: steeper filters
//       "notes": [523, 659, 0, 784],        a melody: one note per step (0 rests), each with the
//       "step": 0.12, "noteLength": 0.2     envelope; with "freq" each note sweeps by the ratio
//                                           freqEnd / freq, without it every note sweeps to
//                                           freqEnd; on a noise layer a note above 0 is a hit
//     }]
//   }
//
// A noise layer with a "freq" holds each random value for one period: a coarse, pitched
// rattle instead of a hiss.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace pitch {

enum class Wave : uint8_t { Sine, Square, Saw, Triangle, Noise };

// What one description may ask for. Every clip is rendered before it is heard, so these bound
// the time that costs: the game's own clips stay far below them (the longest is 8.5 s, the
// costliest about 40 s of layers).
inline constexpr float kMaxClipDescSeconds = 30;         // of the rendered clip, repeats included
inline constexpr size_t kMaxClipDescLayers = 256;        // a melody's notes count one each
inline constexpr float kMaxClipDescRenderSeconds = 100;  // the layers' lengths added up

struct SynthLayer {
  Wave wave = Wave::Sine;
  float freq = 440;    // Hz
  float freqEnd = -1;  // Hz at the end of the layer; < 0: no sweep
  bool linearSweep = false;
  float duty = 0.5f;
  float gain = 1;
  float start = 0;    // seconds within one play
  float length = -1;  // seconds; < 0: to the end of the play
  float attack = 0.002f, decay = 0, sustain = 1, release = 0.01f, curve = 1;
  float vibratoRate = 0, vibratoDepth = 0;           // Hz, Hz
  float tremoloRate = 0, tremoloDepth = 0;           // Hz, 0..1
  float flutterRate = 0, flutterDepth = 0;           // Hz, 0..1
  float lowpass = 0, lowpassEnd = -1, highpass = 0;  // Hz; 0: off
  int poles = 1;
  bool timed = false;  // has its own length (given, or a note of a melody)
  uint32_t seed = 0;
};

struct ClipDesc {
  float duration = 0;  // seconds of one play
  float gain = 1;
  float normalize = 0;  // 0: keep the level as rendered
  int repeatCount = 1;
  float repeatInterval = 0;
  bool loop = false;
  uint32_t seed = 1;
  std::vector<SynthLayer> layers;  // "notes" already expanded into one layer per note

  // Seconds of the rendered clip.
  float length() const;
  // Seconds of sound the layers render, added up: what rendering costs.
  float renderSeconds() const;
};

// False with a reason naming the offending key when the description cannot be used. Unknown
// keys are refused so that a misspelt key is caught instead of silently ignored.
bool parseClipDesc(const nlohmann::json& j, ClipDesc& out, std::string& error);

// Renders into `out` (resized to the clip's length). Peaks above 1 are scaled down rather than
// clipped; the same description always renders the same samples. A looping clip's last sample
// runs on into its first: layers that span the whole play are crossfaded across the seam, timed
// layers ringing past the end are folded back onto the start.
void renderClip(const ClipDesc& desc, int sampleRate, std::vector<float>& out);

}  // namespace pitch
