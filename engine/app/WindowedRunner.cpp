// The windowed game: one SDL window with a GL context, the services of a run, and the loop
//   poll events -> world.frame(real time) (the renderer draws in the draw phase) -> swap
// paced to the target frame rate (or not at all with --uncapped, for measuring). With --frames N
// it stops after N frames, writing the last one to --screenshot FILE first; such a run steps its
// world by the virtual frame length and draws only the frame it writes. In the browser the page
// owns the loop: it calls one frame per animation frame of the display, skipping those that come
// sooner than the target rate asks.

#include <string>
#include <vector>

#include "engine/app/Probe.h"
#include "engine/app/WindowedRun.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Png.h"
#include "engine/scene/SceneManager.h"

namespace pitch {

double framePeriod() {
  const int fps = Time::targetFrameRate();
  return 1.0 / (fps > 0 ? fps : 60);
}

WindowedRun::WindowedRun(const Options& o)
    : options(o), stutter(o.stutterChance, o.stutterSeconds, o.seed.value_or(0)) {}
WindowedRun::~WindowedRun() {
  if (services && render) services->world().removeSystem(render.get());
}

bool WindowedRun::start() {
  WindowDesc desc;
  desc.width = options.width;
  desc.height = options.height;
  desc.fullscreen = options.fullscreen;
  std::string error;
  window = Window::create(desc, &error);
  if (!window) {
    log::error("cannot open the window: {}", error);
    status = 1;
    return false;
  }
  gl = GlRenderer::create(&error);
  if (!gl) {
    log::error("cannot start the renderer: {}", error);
    status = 1;
    return false;
  }
  gl->setRenderScale(options.renderScale);
  services = std::make_unique<Services>(options);
  // Services may reset the screen size to the headless default; the window knows better.
  Screen::setSize(window->width(), window->height());
  render = std::make_unique<RenderSystem>(gl.get());
  stopAfter = options.frames > 0 ? options.frames : (options.screenshot.empty() ? 0 : 1);
  // A recording for a screenshot draws only the frame it writes: the frames before it are
  // simulated as fast as a headless run.
  recording = stopAfter > 0 && !options.screenshot.empty();
  if (!recording) services->world().addSystem(render.get());
  if (stutter.active()) log::info("{}", stutter.describe());
  if (!services->start()) {
    status = 1;
    return false;
  }
  last = Window::now();
  return true;
}

bool WindowedRun::frame() {
  if (!window->pumpEvents()) return false;
  window->setKeepAwake(Screen::keepAwake());
  const double now = Window::now();
  // The first frame has no predecessor; it counts as one frame period. A run of a set number
  // of frames is a recording: every frame is one frame period long, as in a headless run, so
  // the same seed and input give the same picture after N frames.
  const double dt = stutter.next(first || stopAfter > 0 ? framePeriod() : now - last);
  first = false;
  last = now;
  if (recording && frames + 1 == stopAfter) services->world().addSystem(render.get());
  services->world().frame(dt);
  ++frames;
  if (stopAfter > 0 && frames >= stopAfter) {
    if (!options.screenshot.empty()) writeScreenshot();
    return false;
  }
  if (services->quitRequested()) return false;
  // Nothing is shown until the frame a recording writes, so it is not paced either.
  if (!recording) window->swapBuffers();
  return true;
}

void WindowedRun::writeRunReport() {
  if (options.reportFile.empty() || !services) return;
  std::vector<ProbeSpec> probes;
  for (const std::string& p : options.probes) probes.push_back(parseProbe(p));
  json report;
  report["scene"] = options.scene;
  report["activeScene"] = SceneManager::activeSceneName();
  report["frames"] = frames;
  report["probes"] = probeValues(services->world(), probes);
  report["log"] = logLines();
  if (!writeReport(report, options.reportFile)) status = 1;
}

void WindowedRun::writeScreenshot() {
  Image shot;
  if (!gl->readPixels(shot) || !writePng(options.screenshot, shot)) {
    log::error("cannot write the screenshot {}", options.screenshot);
    status = 1;
  } else {
    log::info("screenshot {} ({}x{}) after {} frames", options.screenshot, shot.width, shot.height, frames);
  }
}

}  // namespace pitch
