// The front end's costs: loading each scene of the build list (the file, its objects, the
// pictures it generates and its start handlers, up to the end of its first frame), cold (nothing
// generated yet in the process) and warm (pictures already made, as on a second visit), and the
// game work of one main-menu frame once the menu is up.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Options.h"
#include "engine/app/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenTexture.h"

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

const std::vector<std::string>& scenes() {
  static const std::vector<std::string> list = [] {
    pitch::log::setEcho(false);
    pitch::resetProcessState();
    auto s = servicesOn("AgeScreen");
    return s->world().system<pitch::SceneManager>()->buildList();
  }();
  return list;
}

// The pictures a first draw would make: every interface picture on screen. Headless runs draw
// nothing, so the benchmark makes them itself, as the window's first frame would.
void resolvePictures(pitch::World& w) {
  std::vector<pitch::ui::Image*> images;
  std::vector<pitch::ui::ScreenTexture*> textures;
  w.findObjectsOfType(images);
  w.findObjectsOfType(textures);
  for (pitch::ui::Image* i : images) i->sprite();
  for (pitch::ui::ScreenTexture* t : textures) t->texture();
}

// Seconds from asking for the scene to the end of its first frame, pictures included.
double loadOnce(pitch::Services& services, pitch::SceneManager& manager, const std::string& scene) {
  pitch::World& w = services.world();
  const Clock::time_point t0 = Clock::now();
  if (!manager.loadNow(w, scene)) return -1;
  w.frame(pitch::Time::virtualFrameSeconds());
  resolvePictures(w);
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_SceneLoad(benchmark::State& state) {
  if (static_cast<size_t>(state.range(0)) >= scenes().size()) {
    state.SkipWithError("no scene at that build index");
    return;
  }
  const std::string scene = scenes()[static_cast<size_t>(state.range(0))];
  state.SetLabel(scene);
  double cold = 0, warm = 0, worstCold = 0;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pitch::resetProcessState();  // forgets every generated picture and named material
    auto services = servicesOn("AgeScreen");
    auto* manager = services->world().system<pitch::SceneManager>();
    // From an empty world, so the first load pays for everything the scene needs.
    services->world().destroySceneObjects();
    state.ResumeTiming();
    const double c = loadOnce(*services, *manager, scene);
    const double wm = loadOnce(*services, *manager, scene);
    state.PauseTiming();
    if (c < 0 || wm < 0) {
      state.SkipWithError("the scene did not load");
      return;
    }
    cold += c;
    warm += wm;
    worstCold = std::max(worstCold, c);
    ++n;
    services.reset();
    state.ResumeTiming();
  }
  state.counters["cold_ms"] = cold / n * 1e3;
  state.counters["cold_max_ms"] = worstCold * 1e3;
  state.counters["warm_ms"] = warm / n * 1e3;
}

void BM_MenuFrame(benchmark::State& state) {
  pitch::log::setEcho(false);
  pitch::resetProcessState();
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

BENCHMARK(BM_SceneLoad)->DenseRange(0, 10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
