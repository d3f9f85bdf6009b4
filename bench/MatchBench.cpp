// Whole headless football matches of the real scene, played by the autopilot (scene loads are
// in LoadBench.cpp).
//
//   BM_HeadlessMatch   game seconds per wall second, the mean and longest frame (the longest
//                      split into steady frames and frames with an event or just after one: a log
//                      line, a change of the match state or score, objects coming or going, a
//                      routine started), the cost of a frame by phase (physics, animation,
//                      and scripts: everything else, the game's components, input, UI, routines),
//                      and heap allocations per steady frame (median, worst, how many allocated)

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/app/Options.h"
#include "engine/app/Services.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "football/CoreGame.h"
#include "football/MatchRecorder.h"
#include "tests/support/CountingAllocator.h"

using namespace football;

namespace {

using benchsupport::Clock;
using benchsupport::since;

std::unique_ptr<pitch::Services> startRun(const std::string& scene, const std::string& dataDir, bool autopilot) {
  return benchsupport::makeRun(scene, dataDir, 7, autopilot);
}

double median(std::vector<long> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return static_cast<double>(v[v.size() / 2]);
}

void BM_HeadlessMatch(benchmark::State& state) {
  benchsupport::DataDir data;
  pitch::log::setEcho(false);
  double gameSeconds = 0, wallSeconds = 0, longestSteady = 0, longestEvent = 0;
  double physics = 0, animation = 0;
  long frames = 0, eventFrames = 0, allocatingSteady = 0, worstSteady = 0;
  std::vector<long> steadyAllocations;
  int goals = 0;

  for (auto _ : state) {
    state.PauseTiming();
    auto services = startRun("matchstart", data.path(), true);
    pitch::World& w = services->world();
    benchsupport::PhaseTiming phases;
    phases.attach(w);
    if (!services->start()) {
      state.SkipWithError("the match scene did not load");
      return;
    }
    state.ResumeTiming();

    // Until the final whistle and the end-of-match routine (about 110 s of play), capped at
    // 150 s of virtual time as the headless runs are.
    const double dt = 1.0 / 30.0;
    CoreGame* core = w.findObjectOfType<CoreGame>();
    const Clock::time_point began = Clock::now();
    double endAt = -1;
    bool eventBefore = true;
    for (int f = 0; f < static_cast<int>(150 / dt); ++f) {
      const size_t lines = pitch::log::lines().size();
      const uint64_t structure = w.structureVersion();
      const size_t routines = w.routineCount();
      const int stateBefore = core ? static_cast<int>(core->GetState()) : 0;
      const int scoreBefore = core ? core->score_local + core->score_visiting : 0;
      const long allocBefore = testsupport::allocationsCounted();
      const Clock::time_point t0 = Clock::now();
      w.frame(dt);
      const double cost = since(t0);
      const long allocated = testsupport::allocationsCounted() - allocBefore;
      const bool event = pitch::log::lines().size() != lines || w.structureVersion() != structure ||
                         w.routineCount() != routines ||
                         (core && (static_cast<int>(core->GetState()) != stateBefore ||
                                   core->score_local + core->score_visiting != scoreBefore));
      const bool steady = !event && !eventBefore;
      eventBefore = event;
      if (!steady) {
        ++eventFrames;
        longestEvent = std::max(longestEvent, cost);
      } else {
        longestSteady = std::max(longestSteady, cost);
        steadyAllocations.push_back(allocated);
        worstSteady = std::max(worstSteady, allocated);
        if (allocated > 0) ++allocatingSteady;
      }
      gameSeconds += w.clock().deltaTime;
      ++frames;
      if (core && core->end && endAt < 0) endAt = w.clock().unscaledTime + 8;
      if (endAt >= 0 && w.clock().unscaledTime > endAt) break;
    }
    wallSeconds += since(began);
    physics += phases.physics.seconds;
    animation += phases.animation.seconds;
    if (core) goals += core->score_local + core->score_visiting;

    state.PauseTiming();
    services.reset();
    state.ResumeTiming();
  }

  const double n = static_cast<double>(frames);
  state.counters["realtime_x"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["frame_mean_us"] = n > 0 ? wallSeconds / n * 1e6 : 0;
  state.counters["frame_max_us"] = std::max(longestSteady, longestEvent) * 1e6;
  state.counters["steady_max_us"] = longestSteady * 1e6;
  state.counters["event_max_us"] = longestEvent * 1e6;
  state.counters["event_frames"] = static_cast<double>(eventFrames) / static_cast<double>(state.iterations());
  state.counters["physics_us"] = n > 0 ? physics / n * 1e6 : 0;
  state.counters["animation_us"] = n > 0 ? animation / n * 1e6 : 0;
  state.counters["scripts_us"] = n > 0 ? (wallSeconds - physics - animation) / n * 1e6 : 0;
  state.counters["allocs_steady_median"] = median(steadyAllocations);
  state.counters["allocs_steady_max"] = static_cast<double>(worstSteady);
  state.counters["allocating_steady_frames"] =
      static_cast<double>(allocatingSteady) / static_cast<double>(state.iterations());
  state.counters["goals"] = static_cast<double>(goals) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

// What keeping the highlights' record costs a frame of the match: one recorded frame of the
// ball, twenty players and two keepers with their clips, the clock and the sounds started.
void BM_MatchRecordingPerFrame(benchmark::State& state) {
  benchsupport::DataDir data;
  pitch::log::setEcho(false);
  auto services = startRun("matchstart", data.path(), true);
  if (!services->start()) {
    state.SkipWithError("the match scene did not load");
    return;
  }
  pitch::World& w = services->world();
  for (int f = 0; f < 300; ++f) w.frame(1.0 / 30.0);  // well into play
  MatchRecorder* recorder = w.findObjectOfType<MatchRecorder>();
  if (!recorder) {
    state.SkipWithError("the match scene keeps no record");
    return;
  }
  for (auto _ : state) {
    // Every call is a frame far enough from the last to be kept.
    recorder->lateUpdateForBench();
  }
  state.counters["ringKiB"] = static_cast<double>(recorder->ringBytes()) / 1024.0;
  state.counters["bodies"] = static_cast<double>(recorder->bodies().size());
}
BENCHMARK(BM_MatchRecordingPerFrame)->Unit(benchmark::kNanosecond);

}  // namespace
