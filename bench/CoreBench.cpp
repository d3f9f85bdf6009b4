// Costs of the frame loop itself: per-frame dispatch and routine resumption.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

using namespace pitch;

namespace {
struct Spin : Component {
  int n = 0;
  void update() override { ++n; }
};
struct SpinFixed : Component {
  int n = 0;
  void fixedUpdate() override { ++n; }
};
struct SpinLate : Component {
  int n = 0;
  void lateUpdate() override { ++n; }
};
struct Waiter : Component {
  Routine wait() {
    for (;;) co_await nextFrame();
  }
};

// 1,000 objects with three behaviours each; one frame dispatches 3,000 handlers.
void BM_DispatchPerFrameHandlers(benchmark::State& state) {
  World w;
  w.clock().fixedDeltaTime = 1.0f / 60;
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = w.createObject("o");
    go->addComponent<Spin>();
    go->addComponent<SpinFixed>();
    go->addComponent<SpinLate>();
  }
  w.frame(1.0 / 60);
  for (auto _ : state) w.frame(1.0 / 60);
  state.counters["ns_per_handler"] =
      benchmark::Counter(3000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DispatchPerFrameHandlers)->Unit(benchmark::kMicrosecond);

// 1,000 routines each waiting one frame; one frame resumes all of them.
void BM_ResumeWaitingRoutines(benchmark::State& state) {
  World w;
  w.clock().fixedDeltaTime = 10;
  Waiter* owner = w.createObject("owner")->addComponent<Waiter>();
  for (int i = 0; i < 1000; ++i) owner->startRoutine(owner->wait());
  w.frame(1.0 / 60);
  for (auto _ : state) w.frame(1.0 / 60);
  state.counters["ns_per_resume"] =
      benchmark::Counter(1000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeWaitingRoutines)->Unit(benchmark::kMicrosecond);
}  // namespace
