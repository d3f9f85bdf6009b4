// Whole headless games of the penalty scenes, played by the autopilot: a shoot-out of the real
// scene, and a level of the level game (its five shots). Game seconds per wall second, the cost of
// a frame split into physics, animation and scripts, the longest frame of play and the longest
// frame that reloads the scene (a reload happens at the end of a frame, so it is measured as that
// frame), and the heap allocations of the frames of play (Bullet's included).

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
#include "minigames/levels/LevelGame.h"
#include "tests/support/CountingAllocator.h"

namespace {

using benchsupport::Clock;

// Plays `scene` until `over()` (checked after each frame) or 150 s of game time.
template <class Over, class Goals>
void playPenaltyGame(benchmark::State& state, const char* scene, Over over, Goals goalsOf) {
  benchsupport::DataDir data;
  double gameSeconds = 0, wallSeconds = 0, longestPlay = 0, longestReload = 0, physics = 0, animation = 0;
  long frames = 0, playAllocations = 0, allocatingPlay = 0, playFrames = 0;
  int goals = 0;
  uint64_t seed = 1;

  for (auto _ : state) {
    state.PauseTiming();
    auto services = benchsupport::makeRun(scene, data.path(), seed++, true);
    pitch::World& w = services->world();
    benchsupport::PhaseTiming phases;
    phases.attach(w);
    if (!services->start()) {
      state.SkipWithError("the scene did not load");
      return;
    }
    auto* scenes = w.system<pitch::SceneManager>();
    state.ResumeTiming();

    const double dt = 1.0 / 60.0;
    const Clock::time_point began = Clock::now();
    for (int f = 0; f < static_cast<int>(150 / dt); ++f) {
      const int loads = scenes->loadCount();
      const long allocBefore = testsupport::allocationsCounted();
      const Clock::time_point t0 = Clock::now();
      w.frame(dt);
      const double cost = std::chrono::duration<double>(Clock::now() - t0).count();
      const long allocated = testsupport::allocationsCounted() - allocBefore;
      if (scenes->loadCount() != loads) {
        longestReload = std::max(longestReload, cost);
      } else if (f > 0) {  // the first frame starts every component: part of the load
        longestPlay = std::max(longestPlay, cost);
        playAllocations += allocated;
        if (allocated > 0) ++allocatingPlay;
        ++playFrames;
      }
      gameSeconds += w.clock().deltaTime;
      ++frames;
      if (over()) break;
    }
    wallSeconds += std::chrono::duration<double>(Clock::now() - began).count();
    physics += phases.physics.seconds;
    animation += phases.animation.seconds;
    goals += goalsOf();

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
  state.counters["allocs_per_frame"] = playFrames > 0 ? static_cast<double>(playAllocations) / playFrames : 0;
  state.counters["allocating_frames"] = static_cast<double>(allocatingPlay) / static_cast<double>(state.iterations());
}

void BM_HeadlessShootout(benchmark::State& state) {
  using minigames::SimpleMatchLogic;
  playPenaltyGame(
      state, "7.SimpleMatchLogic", [] { return SimpleMatchLogic::_count >= 10; },
      [] { return SimpleMatchLogic::MyGoal + SimpleMatchLogic::AiGoal; });
}

// The first level: five shots against the keeper, then the result.
void BM_HeadlessLevelGame(benchmark::State& state) {
  using minigames::LevelGame;
  playPenaltyGame(
      state, "GamePlay", [] { return LevelGame::shot >= LevelGame::kShots; }, [] { return LevelGame::goals; });
}

}  // namespace

BENCHMARK(BM_HeadlessShootout)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_HeadlessLevelGame)->Unit(benchmark::kMillisecond)->Iterations(4);
