// A whole headless penalty shoot-out of the real scene, played by the autopilot: game seconds
// per wall second, the cost of a frame split into physics, animation and scripts, the longest
// frame of play and the longest frame that reloads the scene (a reload happens at the end of a
// frame, so it is measured as that frame).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/app/Options.h"
#include "engine/app/Services.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "minigames/SimpleMatchLogic.h"

namespace {

using benchsupport::Clock;

void BM_HeadlessShootout(benchmark::State& state) {
  benchsupport::DataDir data;
  double gameSeconds = 0, wallSeconds = 0, longestPlay = 0, longestReload = 0, physics = 0, animation = 0;
  long frames = 0;
  int goals = 0;
  uint64_t seed = 1;

  for (auto _ : state) {
    state.PauseTiming();
    auto services = benchsupport::makeRun("7.SimpleMatchLogic", data.path(), seed++, true);
    pitch::World& w = services->world();
    benchsupport::PhaseTiming phases;
    phases.attach(w);
    if (!services->start()) {
      state.SkipWithError("the shoot-out scene did not load");
      return;
    }
    auto* scenes = w.system<pitch::SceneManager>();
    state.ResumeTiming();

    const double dt = 1.0 / 60.0;
    const Clock::time_point began = Clock::now();
    for (int f = 0; f < static_cast<int>(150 / dt); ++f) {
      const int loads = scenes->loadCount();
      const Clock::time_point t0 = Clock::now();
      w.frame(dt);
      const double cost = std::chrono::duration<double>(Clock::now() - t0).count();
      if (scenes->loadCount() != loads)
        longestReload = std::max(longestReload, cost);
      else if (f > 0)  // the first frame starts every component: part of the load
        longestPlay = std::max(longestPlay, cost);
      gameSeconds += w.clock().deltaTime;
      ++frames;
      if (minigames::SimpleMatchLogic::_count >= 10) break;
    }
    wallSeconds += std::chrono::duration<double>(Clock::now() - began).count();
    physics += phases.physics.seconds;
    animation += phases.animation.seconds;
    goals += minigames::SimpleMatchLogic::MyGoal + minigames::SimpleMatchLogic::AiGoal;

    state.PauseTiming();
    services.reset();
    state.ResumeTiming();
  }

  const double n = static_cast<double>(frames);
  state.counters["realtime_x"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["frame_mean_us"] = n > 0 ? wallSeconds / n * 1e6 : 0;
  state.counters["frame_max_us"] = longestPlay * 1e6;
  state.counters["reload_max_ms"] = longestReload * 1e3;
  state.counters["physics_us"] = n > 0 ? physics / n * 1e6 : 0;
  state.counters["animation_us"] = n > 0 ? animation / n * 1e6 : 0;
  state.counters["scripts_us"] = n > 0 ? (wallSeconds - physics - animation) / n * 1e6 : 0;
  state.counters["goals"] = static_cast<double>(goals) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_HeadlessShootout)->Unit(benchmark::kMillisecond)->Iterations(4);
