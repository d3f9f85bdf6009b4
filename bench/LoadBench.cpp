// The load of every scene of the build list, as a player waits for it.
//
//   BM_SceneLoad/N           in the process: a run's start (scene N built and its components
//                            started from a fresh process state, with the run's one-time
//                            preparation) as load_ms with its allocations; the first frame after
//                            it with every interface picture resolved (first_frame_ms); the same
//                            scene loaded again in that process (warm_ms)
//   BM_SceneLoadProcess/N    the whole program: `pitchside --headless --scene N --seconds 0`,
//                            from the spawn to the exit (process_ms)
//   BM_WindowedFirstFrame/N  in a real window: scene N loaded from a fresh process state and its
//                            first frame drawn and shown, its pictures read from a warm picture
//                            cache as on a player's second start (first_frame_ms); painted_ms is
//                            the first such frame of the benchmark, with an empty cache

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/app/Options.h"
#include "engine/app/Services.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/PictureCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureGen.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenTexture.h"
#include "tests/support/CountingAllocator.h"

extern char** environ;

namespace {

using benchsupport::Clock;
using benchsupport::since;

const std::vector<std::string>& scenes() {
  static const std::vector<std::string> list = [] {
    benchsupport::DataDir data;
    auto s = benchsupport::makeRun("", data.path(), 3, false);
    pitch::SceneManager* m = s->world().system<pitch::SceneManager>();
    return m ? m->buildList() : std::vector<std::string>{};
  }();
  return list;
}

// The scene of the benchmark's argument, or null (and the benchmark skipped) past the list.
const std::string* sceneOf(benchmark::State& state) {
  const size_t index = static_cast<size_t>(state.range(0));
  if (index >= scenes().size()) {
    state.SkipWithError("no scene at that build index");
    return nullptr;
  }
  state.SetLabel(scenes()[index]);
  return &scenes()[index];
}

// The pictures a first draw would ask for: every interface picture on screen.
void resolvePictures(pitch::World& w) {
  std::vector<pitch::ui::Image*> images;
  std::vector<pitch::ui::ScreenTexture*> textures;
  w.findObjectsOfType(images);
  w.findObjectsOfType(textures);
  for (pitch::ui::Image* i : images) i->sprite();
  for (pitch::ui::ScreenTexture* t : textures) t->texture();
}

void BM_SceneLoad(benchmark::State& state) {
  const std::string* scene = sceneOf(state);
  if (!scene) return;
  benchsupport::DataDir data;
  double load = 0, firstFrame = 0, warm = 0;
  long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto services = benchsupport::makeRun(*scene, data.path(), 7, false);
    pitch::textures::clearCache();  // nothing generated yet, as in a new process
    state.ResumeTiming();
    const long before = testsupport::allocationsCounted();
    const Clock::time_point t0 = Clock::now();
    if (!services->start()) {
      state.SkipWithError("the scene did not load");
      return;
    }
    load += since(t0);
    allocations += testsupport::allocationsCounted() - before;
    pitch::World& w = services->world();
    const Clock::time_point t1 = Clock::now();
    w.frame(pitch::Time::virtualFrameSeconds());
    resolvePictures(w);
    firstFrame += since(t1);
    const Clock::time_point t2 = Clock::now();
    if (!w.system<pitch::SceneManager>()->loadNow(w, *scene)) {
      state.SkipWithError("the scene did not load again");
      return;
    }
    w.frame(pitch::Time::virtualFrameSeconds());
    resolvePictures(w);
    warm += since(t2);
    state.PauseTiming();
    services.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["load_ms"] = load / n * 1e3;
  state.counters["first_frame_ms"] = firstFrame / n * 1e3;
  state.counters["warm_ms"] = warm / n * 1e3;
  state.counters["load_allocs"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_SceneLoad)->DenseRange(0, 10)->Unit(benchmark::kMillisecond)->Iterations(5);

// The program beside this benchmark's binary.
std::string programPath() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : (self.parent_path() / "pitchside").string();
}

void BM_SceneLoadProcess(benchmark::State& state) {
  const std::string* scene = sceneOf(state);
  if (!scene) return;
  const std::string program = programPath();
  if (program.empty() || !std::filesystem::exists(program)) {
    state.SkipWithError("no pitchside program beside the benchmarks");
    return;
  }
  benchsupport::DataDir data;
  const std::string assets = PITCHSIDE_ASSETS;
  std::vector<std::string> args = {program,     "--headless", "--scene",    *scene,
                                   "--seconds", "0",          "--data-dir", data.path(),
                                   "--assets",  assets,       "--report",   data.path() + "/report.json"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  double total = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program did not run the scene");
      break;
    }
    total += since(t0);
  }
  posix_spawn_file_actions_destroy(&quiet);
  state.counters["process_ms"] = total / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_SceneLoadProcess)->DenseRange(0, 10)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WindowedFirstFrame(benchmark::State& state) {
  const std::string* scene = sceneOf(state);
  if (!scene) return;
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run `make bench` under tools/with-display.sh for the windowed first frames");
    return;
  }
  std::string error;
  std::unique_ptr<pitch::Window> window = pitch::Window::create({"load bench", 1280, 720, false, false}, &error);
  std::unique_ptr<pitch::GlRenderer> gl = window ? pitch::GlRenderer::create(&error) : nullptr;
  if (!gl) {
    state.SkipWithError(("no OpenGL 3.3 window: " + error).c_str());
    return;
  }
  benchsupport::DataDir data, cache;
  // One scene start to its first shown frame, from nothing made in the process.
  const auto once = [&]() -> double {
    auto services = benchsupport::makeRun(*scene, data.path(), 7, false);
    pitch::pictures::setFolder(cache.path());  // the run's, as the program's run keeps one
    pitch::textures::clearCache();
    pitch::Screen::setSize(window->width(), window->height());
    pitch::RenderSystem render(gl.get());
    services->world().addSystem(&render);
    window->pumpEvents();
    const Clock::time_point t0 = Clock::now();
    if (!services->start()) return -1;
    services->world().frame(pitch::Time::virtualFrameSeconds());
    window->swapBuffers();
    const double seconds = since(t0);
    services->world().removeSystem(&render);
    return seconds;
  };
  const double painted = once();
  double total = 0;
  for (auto _ : state) {
    const double s = once();
    if (s < 0 || painted < 0) {
      state.SkipWithError("the scene did not load");
      break;
    }
    total += s;
  }
  state.counters["first_frame_ms"] = total / static_cast<double>(state.iterations()) * 1e3;
  state.counters["painted_ms"] = painted * 1e3;
}
BENCHMARK(BM_WindowedFirstFrame)->DenseRange(0, 10)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
