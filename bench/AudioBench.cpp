// Audio costs: the mixer per device buffer, the game-side frame sync, and clip rendering.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace pitch {
namespace {

// One SDL callback's worth of mixing with N looping voices.
void BM_MixBuffer(benchmark::State& state) {
  ClipLibrary clips;
  const AudioClip& crowd = clips.get("crowd");
  Mixer mixer(44100);
  std::vector<MixCommand> start;
  for (int i = 0; i < state.range(0); ++i) {
    MixCommand c;
    c.voice = static_cast<uint32_t>(i + 1);
    c.clip = &crowd;
    c.gain = 0.1f;
    c.pitch = i % 2 ? 1.0f : 1.07f;  // both the exact and the interpolating path
    c.loop = true;
    start.push_back(c);
  }
  mixer.submit(start, 1, false);
  std::vector<float> out(1024);
  for (auto _ : state) {
    mixer.render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["ns/voice-sample"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1024 * static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// The game thread's share of a frame: sync N sources, advance the silent device, read back.
void BM_FrameSync(benchmark::State& state) {
  log::setEcho(false);
  AudioSystem sys(AudioConfig{.silent = true});
  World w;
  w.addSystem(&sys);
  for (int i = 0; i < state.range(0); ++i) {
    auto* s = w.createObject("speaker")->addComponent<AudioSource>();
    s->clip = "crowd";
    s->loop = true;
    s->play();
  }
  float v = 0;
  for (auto _ : state) {
    // A volume change every frame is the worst case: every voice gets an update.
    for (GameObject* r : w.roots()) r->getComponent<AudioSource>()->volume = v;
    v = v > 0.5f ? 0 : v + 0.01f;
    sys.endFrame(w);
  }
  log::setEcho(true);
}
BENCHMARK(BM_FrameSync)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// What a scene load pays the first time it names a clip.
void BM_RenderClip(benchmark::State& state) {
  const char* name = state.range(0) == 0 ? "kick" : state.range(0) == 1 ? "whistle" : "crowd";
  state.SetLabel(name);
  for (auto _ : state) {
    ClipLibrary clips;
    benchmark::DoNotOptimize(clips.get(name).samples.data());
  }
}
BENCHMARK(BM_RenderClip)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pitch
