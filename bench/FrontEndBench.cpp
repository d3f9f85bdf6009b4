// The front end's costs: the game work of one main-menu frame once the menu is up (scene loads
// are in LoadBench.cpp).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Options.h"
#include "engine/app/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string dataDir() {
  static std::string dir = [] {
    char pattern[] = "/tmp/pitchside-bench-fe-XXXXXX";
    return std::string(mkdtemp(pattern) ? pattern : "/tmp");
  }();
  return dir;
}

std::unique_ptr<pitch::Services> servicesOn(const std::string& scene) {
  pitch::Options o;
  o.headless = true;
  o.scene = scene;
  o.dataDir = dataDir();
  o.seed = 3;
  return std::make_unique<pitch::Services>(o);
}

void BM_MenuFrame(benchmark::State& state) {
  pitch::resetProcessState();
  pitch::log::setEcho(false);
  auto services = servicesOn("MainMenu");
  if (!services->start()) {
    state.SkipWithError("the menu did not load");
    return;
  }
  pitch::World& w = services->world();
  const double dt = pitch::Time::virtualFrameSeconds();
  // Past the loading overlay: the menu as the player uses it, the menu player changing kits.
  for (int i = 0; i < 240; ++i) w.frame(dt);
  double total = 0, longest = 0;
  long frames = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    w.frame(dt);
    const double cost = std::chrono::duration<double>(Clock::now() - t0).count();
    total += cost;
    longest = std::max(longest, cost);
    ++frames;
  }
  state.counters["frame_mean_us"] = total / static_cast<double>(frames) * 1e6;
  state.counters["frame_max_us"] = longest * 1e6;
}

}  // namespace

BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
