// The drill's costs: one physics step of the net bulging round the ball, on the goal's real net
// mesh (every vertex is touched each step the ball is in the goal), with the heap allocations it
// makes; and the game work of one frame of the drill with rain falling (scripts, physics, the
// rain's particles), once the rain has filled the air.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/app/Options.h"
#include "engine/app/Services.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "minigames/drill/Goal_Script.h"
#include "tests/support/CountingAllocator.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_NetBulgeStep(benchmark::State& state) {
  pitch::resetProcessState();
  pitch::log::setEcho(false);
  pitch::World w;
  pitch::GameObject* goal = w.createObject("Goal");
  goal->transform()->setPosition({0, 0, 27});
  goal->transform()->setRotation(pitch::Quat::euler(0, 180, 0));
  auto* script = goal->addComponent<minigames::drill::Goal_Script>();
  pitch::GameObject* net = w.createObject("Net", goal->transform());
  net->transform()->setLocalRotation(pitch::Quat::euler(0, 180, 0));
  auto* renderer = net->addComponent<pitch::MeshRenderer>();
  renderer->sharedMesh = pitch::meshes::builtin("net");
  script->red = renderer;
  w.frame(1.0 / 60.0);  // start: the rest shape
  const size_t vertices = script->arrayOriginalVertices.size();
  // The ball runs into the back of the net and along it, as a shot does.
  int step = 0;
  long allocations = 0;
  for (auto _ : state) {
    const float s = static_cast<float>(step++ % 50) / 50.0f;
    const pitch::Vec3 ball = goal->transform()->transformPoint({-3 + 6 * s, 0.3f + 1.8f * s, -0.2f - 1.2f * s});
    const long before = testsupport::allocationsCounted();
    benchmark::DoNotOptimize(script->bulge(ball));
    allocations += testsupport::allocationsCounted() - before;
  }
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NetBulgeStep)->Unit(benchmark::kMicrosecond);

void BM_RainFrame(benchmark::State& state) {
  benchsupport::DataDir data;
  auto services = benchsupport::makeRun("6.SimpleSoundLogic", data.path(), 3, false);
  if (!services->start()) {
    state.SkipWithError("the drill did not load");
    return;
  }
  pitch::World& w = services->world();
  const double dt = pitch::Time::virtualFrameSeconds();
  w.frame(dt);
  // Whatever the draw, it rains.
  pitch::GameObject* weather = w.find("Weather");
  auto child = [&](const char* name) -> pitch::GameObject* {
    pitch::Transform* t = weather ? weather->transform()->find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
  };
  for (const char* name : {"Clear", "Fog"})
    if (pitch::GameObject* g = child(name)) g->setActive(false);
  pitch::GameObject* rain = child("Rain");
  if (!rain) {
    state.SkipWithError("no rain in the drill");
    return;
  }
  rain->setActive(true);
  for (int i = 0; i < 180; ++i) w.frame(dt);
  auto* drops = rain->getComponentInChildren<pitch::ParticleSystem>();
  double total = 0, longest = 0;
  long frames = 0, allocations = 0;
  for (auto _ : state) {
    const long before = testsupport::allocationsCounted();
    const Clock::time_point t0 = Clock::now();
    w.frame(dt);
    const double cost = std::chrono::duration<double>(Clock::now() - t0).count();
    allocations += testsupport::allocationsCounted() - before;
    total += cost;
    longest = std::max(longest, cost);
    ++frames;
  }
  state.counters["drops"] = drops ? drops->particleCount() : 0;
  state.counters["frame_mean_us"] = total / static_cast<double>(frames) * 1e6;
  state.counters["frame_max_us"] = longest * 1e6;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_RainFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
