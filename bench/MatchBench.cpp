// A whole headless football match of the real scene, played by the autopilot: how many game
// seconds run per wall second, and what a frame costs, split into physics (the fixed steps of the
// physics server), animation (clip and tween stepping) and scripts (everything else: the game's
// components, input, UI layout, routines).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/app/Options.h"
#include "engine/app/Services.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Tween.h"
#include "engine/ui/UiSystem.h"
#include "football/CoreGame.h"

using namespace football;

namespace {

using Clock = std::chrono::steady_clock;

// Brackets the systems of one phase: the opening marker runs first in the phase, the closing one
// last, and the time between them is added to a phase total.
struct PhaseTimer {
  double seconds = 0;
  Clock::time_point began;
};

class Marker final : public pitch::System {
 public:
  Marker(PhaseTimer& physics, PhaseTimer& animation, bool opening)
      : physics_(physics), animation_(animation), opening_(opening) {}
  void fixedStep(pitch::World&, float) override { mark(physics_); }
  void animate(pitch::World&, float) override { mark(animation_); }
  int order() const override { return opening_ ? -100000 : 100000; }

 private:
  void mark(PhaseTimer& t) {
    const Clock::time_point now = Clock::now();
    if (opening_)
      t.began = now;
    else
      t.seconds += std::chrono::duration<double>(now - t.began).count();
  }
  PhaseTimer& physics_;
  PhaseTimer& animation_;
  bool opening_;
};

template <class T>
T* ensure(pitch::World& w, std::unique_ptr<T>& slot) {
  if (T* existing = w.system<T>()) return existing;
  slot = std::make_unique<T>();
  w.addSystem(slot.get());
  return slot.get();
}

void BM_HeadlessMatch(benchmark::State& state) {
  char pattern[] = "/tmp/pitchside-bench-XXXXXX";
  const std::string dataDir = mkdtemp(pattern) ? pattern : "/tmp";
  pitch::log::setEcho(false);
  double gameSeconds = 0, wallSeconds = 0, longest = 0, firstFrame = 0;
  double physics = 0, animation = 0;
  long frames = 0;
  int goals = 0;

  for (auto _ : state) {
    state.PauseTiming();
    pitch::resetProcessState();
    pitch::Options o;
    o.headless = true;
    o.scene = "matchstart";
    o.dataDir = dataDir;
    o.seed = 7;
    o.autopilot = true;
    auto services = std::make_unique<pitch::Services>(o);
    pitch::World& w = services->world();
    std::unique_ptr<pitch::PhysicsWorld> ph;
    std::unique_ptr<pitch::AnimationSystem> an;
    std::unique_ptr<pitch::InputSystem> in;
    std::unique_ptr<pitch::UiSystem> ui;
    std::unique_ptr<pitch::TweenSystem> tw;
    std::unique_ptr<pitch::AudioSystem> au;
    ensure(w, ph);
    ensure(w, an);
    ensure(w, in);
    ensure(w, ui);
    ensure(w, tw);
    if (!w.system<pitch::AudioSystem>()) {
      pitch::AudioConfig config;
      config.silent = true;
      au = std::make_unique<pitch::AudioSystem>(config);
      w.addSystem(au.get());
    }
    PhaseTimer physicsTimer, animationTimer;
    Marker open(physicsTimer, animationTimer, true), close(physicsTimer, animationTimer, false);
    w.addSystem(&open);
    w.addSystem(&close);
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
    for (int f = 0; f < static_cast<int>(150 / dt); ++f) {
      const Clock::time_point t0 = Clock::now();
      w.frame(dt);
      const double cost = std::chrono::duration<double>(Clock::now() - t0).count();
      // The first frame starts every component of the scene: loading, reported on its own.
      if (f == 0)
        firstFrame = std::max(firstFrame, cost);
      else
        longest = std::max(longest, cost);
      gameSeconds += w.clock().deltaTime;
      ++frames;
      if (core && core->end && endAt < 0) endAt = w.clock().unscaledTime + 8;
      if (endAt >= 0 && w.clock().unscaledTime > endAt) break;
    }
    wallSeconds += std::chrono::duration<double>(Clock::now() - began).count();
    physics += physicsTimer.seconds;
    animation += animationTimer.seconds;
    if (core) goals += core->score_local + core->score_visiting;

    state.PauseTiming();
    services.reset();
    state.ResumeTiming();
  }
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);

  const double n = static_cast<double>(frames);
  state.counters["realtime_x"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["frame_mean_us"] = n > 0 ? wallSeconds / n * 1e6 : 0;
  state.counters["frame_max_us"] = longest * 1e6;
  state.counters["first_frame_us"] = firstFrame * 1e6;
  state.counters["physics_us"] = n > 0 ? physics / n * 1e6 : 0;
  state.counters["animation_us"] = n > 0 ? animation / n * 1e6 : 0;
  state.counters["scripts_us"] = n > 0 ? (wallSeconds - physics - animation) / n * 1e6 : 0;
  state.counters["goals"] = static_cast<double>(goals) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_HeadlessMatch)->Unit(benchmark::kMillisecond)->Iterations(3);
