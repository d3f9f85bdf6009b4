// The windowed game: one SDL window with a GL context, the services of a run, and the loop
//   poll events -> world.frame(real time) (the renderer draws in the draw phase) -> swap
// paced to the target frame rate (or not at all with --uncapped, for measuring). With --frames N
// it stops after N frames, writing the last one to --screenshot FILE first; such a run steps its
// world by the virtual frame length and draws only the frame it writes.

#include <string>
#include <vector>

#include "engine/app/Options.h"
#include "engine/app/Probe.h"
#include "engine/app/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Png.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/SceneManager.h"

namespace pitch {

namespace {

double framePeriod() {
  const int fps = Time::targetFrameRate();
  return 1.0 / (fps > 0 ? fps : 60);
}

}  // namespace

int runWindowed(const Options& options) {
  WindowDesc desc;
  desc.width = options.width;
  desc.height = options.height;
  desc.fullscreen = options.fullscreen;
  std::string error;
  std::unique_ptr<Window> window = Window::create(desc, &error);
  if (!window) {
    log::error("cannot open the window: {}", error);
    return 1;
  }
  std::unique_ptr<GlRenderer> gl = GlRenderer::create(&error);
  if (!gl) {
    log::error("cannot start the renderer: {}", error);
    return 1;
  }

  gl->setRenderScale(options.renderScale);
  Services services(options);
  World& world = services.world();
  // Services may reset the screen size to the headless default; the window knows better.
  Screen::setSize(window->width(), window->height());
  RenderSystem render(gl.get());
  const int stopAfter = options.frames > 0 ? options.frames : (options.screenshot.empty() ? 0 : 1);
  // A recording for a screenshot draws only the frame it writes: the frames before it are
  // simulated as fast as a headless run.
  const bool recording = stopAfter > 0 && !options.screenshot.empty();
  if (!recording) world.addSystem(&render);
  if (!services.start()) return 1;

  int frames = 0;
  int status = 0;
  double last = Window::now();
  double deadline = last;
  bool first = true;
  while (window->pumpEvents()) {
    window->setKeepAwake(Screen::keepAwake());
    const double now = Window::now();
    // The first frame has no predecessor; it counts as one frame period. A run of a set number
    // of frames is a recording: every frame is one frame period long, as in a headless run, so
    // the same seed and input give the same picture after N frames.
    const double dt = first || stopAfter > 0 ? framePeriod() : now - last;
    first = false;
    last = now;
    if (recording && frames + 1 == stopAfter) world.addSystem(&render);
    world.frame(dt);
    ++frames;
    if (stopAfter > 0 && frames >= stopAfter) {
      if (!options.screenshot.empty()) {
        Image shot;
        if (!gl->readPixels(shot) || !writePng(options.screenshot, shot)) {
          log::error("cannot write the screenshot {}", options.screenshot);
          status = 1;
        } else {
          log::info("screenshot {} ({}x{}) after {} frames", options.screenshot, shot.width, shot.height, frames);
        }
      }
      break;
    }
    if (services.quitRequested()) break;
    if (recording) continue;  // nothing shown until the frame it writes, so no pacing either
    window->swapBuffers();

    // Pace to the target rate; a frame that ran late starts the schedule afresh rather than
    // rushing the following frames to catch up.
    if (options.uncapped) continue;
    deadline += framePeriod();
    const double after = Window::now();
    if (deadline > after)
      Window::sleepSeconds(deadline - after);
    else
      deadline = after;
  }
  // A recording may also report what it saw: the probes' values at its last frame and the log.
  if (!options.reportFile.empty()) {
    std::vector<ProbeSpec> probes;
    for (const std::string& p : options.probes) probes.push_back(parseProbe(p));
    json report;
    report["scene"] = options.scene;
    report["activeScene"] = SceneManager::activeSceneName();
    report["frames"] = frames;
    report["probes"] = probeValues(world, probes);
    report["log"] = logLines();
    if (!writeReport(report, options.reportFile)) status = 1;
  }
  world.removeSystem(&render);
  return status;
}

}  // namespace pitch
