// The windowed game: one SDL window with a GL context, the services of a run, and the loop
//   poll events -> world.frame(real time) (the renderer draws in the draw phase) -> swap
// paced to the target frame rate (or not at all with --uncapped, for measuring). With --frames N
// it stops after N frames, writing the last one to --screenshot FILE first; such a run steps its
// world by the virtual frame length and draws only the frame it writes. In the browser the page
// owns the loop: it calls one frame per animation frame of the display, skipping those that come
// sooner than the target rate asks.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/app/Options.h"
#include "engine/app/Probe.h"
#include "engine/app/Services.h"
#include "engine/app/Stutter.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Png.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderScaleGovernor.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/SceneManager.h"

namespace pitch {

namespace {

struct WindowedRun;
const WindowedRun* gRun = nullptr;  // the run of this process, for windowedRenderQuality

double framePeriod() {
  const int fps = Time::targetFrameRate();
  return 1.0 / (fps > 0 ? fps : 60);
}

// Members in the order they are built; destruction runs the other way, as the servers need.
struct WindowedRun {
  Options options;
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> gl;
  std::unique_ptr<Services> services;
  std::unique_ptr<RenderSystem> render;
  Stutter stutter;
  ProbeCheck probeCheck;  // says when a --probe names nothing
  RenderScaleGovernor governor;
  float pixelRatio = 0;  // a page's device pixels per CSS pixel, once known
  // Pacing as the player sees it, after the first second: frames, and those over 34 ms (a frame
  // and a half's worth of jitter over 30 a second).
  long pacedFrames = 0, slowFrames = 0;
  double pacedSeconds = 0;
  bool adaptive = false;  // the 3D scale follows the frames' durations
  int stopAfter = 0;
  bool recording = false;
  int frames = 0;
  int status = 0;
  double last = 0;
  bool first = true;

  explicit WindowedRun(const Options& o) : options(o), stutter(o.stutterChance, o.stutterSeconds, o.seed.value_or(0)) {
    gRun = this;
  }
  ~WindowedRun() {
    if (gRun == this) gRun = nullptr;
    if (services && render) services->world().removeSystem(render.get());
  }

  // False, with `status` set, when the game cannot start.
  bool start() {
    WindowDesc desc;
    desc.width = options.width;
    desc.height = options.height;
    desc.fullscreen = options.fullscreen;
    desc.multisample = options.multisample;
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
    // Asked for by --size; a window the context cannot draw would show nothing and give no
    // screenshot, so say what stands in the way instead.
    if (!gl->canDraw(window->width(), window->height(), error)) {
      log::error("cannot draw a window of {}x{}: {}; try a smaller --size", window->width(), window->height(), error);
      status = 1;
      return false;
    }
    services = std::make_unique<Services>(options);
    // Services may reset the screen size to the headless default; the window knows better.
    Screen::setSize(window->width(), window->height());
    Screen::setSafeInsets({options.insets[0], options.insets[1], options.insets[2], options.insets[3]});
    render = std::make_unique<RenderSystem>(gl.get());
    stopAfter = options.frames > 0 ? options.frames : (options.screenshot.empty() ? 0 : 1);
    // A recording for a screenshot draws only the frame it writes: the frames before it are
    // simulated as fast as a headless run.
    recording = stopAfter > 0 && !options.screenshot.empty();
    chooseQuality();
    if (!recording) services->world().addSystem(render.get());
    if (stutter.active()) log::warning("{}", stutter.describe());
    if (!options.reportFile.empty()) {
      std::vector<ProbeSpec> probes;
      for (const std::string& p : options.probes) probes.push_back(parseProbe(p));
      probeCheck.watch(probes);
    }
    if (!services->start()) {
      status = 1;
      return false;
    }
    last = Window::now();
    return true;
  }

  // Multisampling was settled with the window; the 3D scale is fixed by --render-scale or by a
  // recording (whose picture must not depend on the machine), and otherwise adapts.
  void chooseQuality() {
    adaptive = !options.renderScaleSet && !recording;
    RenderScaleGovernor::Settings quality{0.5f, 1, options.renderScale};
#ifdef __EMSCRIPTEN__
    quality.late = 1.25;  // a display refresh missed
    quality.room = 1.1;
#endif
    governor = RenderScaleGovernor(quality);
    fitPixelRatio();
    gl->setRenderScale(governor.scale());
    const bool software = isSoftwareRasteriser(window->renderer());
    log::info("graphics: {}{}, multisampling {}, the 3D scene {}",
              window->renderer().empty() ? "unknown renderer" : window->renderer(),
              software ? " (a software rasteriser)" : "", window->samples() > 0 ? "4x" : "off",
              adaptive ? "drawn at " + std::to_string(governor.lowest()).substr(0, 4) + " to " +
                             std::to_string(governor.highest()).substr(0, 4) +
                             " of the window's size as the frame rate allows"
                       : "drawn at " + std::to_string(governor.scale()).substr(0, 4) + " of the window's size");
  }

  // A page draws at device pixels, which at three to a CSS pixel is more than a phone's GPU fills
  // 30 times a second: the 3D scene is capped near two to a CSS pixel and may go down to one, the
  // interface keeping all of them. A change of ratio without a resize is followed here.
  void fitPixelRatio() {
#ifdef __EMSCRIPTEN__
    const float ratio = std::max(1.0f, static_cast<float>(emscripten_get_device_pixel_ratio()));
    if (ratio == pixelRatio) return;
    const bool changed = pixelRatio > 0;
    pixelRatio = ratio;
    if (changed) window->followPixelRatio();
    if (adaptive) governor.setRange(std::min(0.5f, 1 / ratio), std::min(1.0f, 2 / ratio));
#endif
  }

  // One frame: events, the world, the screenshot when due, the swap. False once the run is over.
  bool frame() {
    if (!window->pumpEvents()) return false;
    fitPixelRatio();
    window->setKeepAwake(Screen::keepAwake());
    const double now = Window::now();
    // The first frame has no predecessor; it counts as one frame period. A run of a set number
    // of frames is a recording: every frame is one frame period long, as in a headless run, so
    // the same seed and input give the same picture after N frames.
    const double dt = stutter.next(first || stopAfter > 0 ? framePeriod() : now - last);
    const double interval = first ? framePeriod() : now - last;
    if (!first && !recording && frames >= 30) {
      ++pacedFrames;
      pacedSeconds += now - last;
      if (now - last > 0.034) ++slowFrames;
    }
    first = false;
    last = now;
    if (recording && frames + 1 == stopAfter) services->world().addSystem(render.get());
    services->world().frame(dt);
    probeCheck.check(services->world(), false);
    ++frames;
    // F11, from the keyboard or a script, switches full screen; the layout follows the size the
    // window really has once the switch is done (Window::pumpEvents).
    if (Input::getKeyDown("f11")) window->toggleFullscreen();
    if (stopAfter > 0 && frames >= stopAfter) {
      if (!options.screenshot.empty()) writeScreenshot();
      return false;
    }
    if (services->quitRequested()) return false;
    // Nothing is shown until the frame a recording writes, so it is not paced either.
    if (!recording) window->swapBuffers();
      // On a desktop, the frame's own work, drawing and the swap included (a software rasteriser
      // draws in it). A page's drawing happens after the frame, in the browser: there it is the
      // time since the frame before, which the page's frames stretch when drawing falls behind.
#ifdef __EMSCRIPTEN__
    const double took = interval;
#else
    const double took = Window::now() - now;
    (void)interval;
#endif
    if (adaptive) gl->setRenderScale(governor.frame(took, framePeriod()));
    return true;
  }

  // With --report, what the run saw: the probes' values at its last frame, and the log.
  void writeRunReport() {
    if (options.reportFile.empty() || !services) return;
    std::vector<ProbeSpec> probes;
    for (const std::string& p : options.probes) probes.push_back(parseProbe(p));
    probeCheck.check(services->world(), true);
    json report;
    report["scene"] = options.scene;
    report["activeScene"] = SceneManager::activeSceneName();
    report["frames"] = frames;
    report["probes"] = probeValues(services->world(), probes);
    report["log"] = logLines();
    report["pacing"] = {{"frames", pacedFrames},
                        {"fps", pacedSeconds > 0 ? static_cast<double>(pacedFrames) / pacedSeconds : 0.0},
                        {"over34ms", slowFrames},
                        {"renderScale", gl ? gl->renderScale() : 1.0f}};
    if (!writeReport(report, options.reportFile)) status = 1;
  }

  void writeScreenshot() {
    Image shot;
    if (!gl->readPixels(shot)) {
      log::error("cannot read frame {} back from the GL context for the screenshot {}", frames, options.screenshot);
      status = 1;
    } else if (std::string why; !writePng(options.screenshot, shot, &why)) {
      log::error("cannot write the screenshot {}: {}", options.screenshot, why);
      status = 1;
    } else {
      log::info("screenshot {} ({}x{}) after {} frames", options.screenshot, shot.width, shot.height, frames);
    }
  }
};

#ifdef __EMSCRIPTEN__
// Called once per animation frame of the page. The run lives as long as the page does.
void browserFrame(void* arg) {
  auto* run = static_cast<WindowedRun*>(arg);
  // A display faster than the target rate gets some of its frames skipped; the small margin
  // keeps a 60 Hz display from dropping frames to timer jitter at a target of 60.
  if (!run->first && Window::now() - run->last < framePeriod() * 0.85) return;
  const double before = Window::now();
  if (!run->frame()) {
    emscripten_cancel_main_loop();
    log::info("the game has ended");
    return;
  }
  // The page's frame counter and its frame-cost read-out.
  EM_ASM(
      {
        if (Module.onGameFrame) Module.onGameFrame($0);
      },
      (Window::now() - before) * 1000.0);
}
#endif

}  // namespace

RenderQuality windowedRenderQuality() {
  if (!gRun || !gRun->gl || !gRun->window) return {};
  return {gRun->gl->renderScale(), gRun->governor.lowest(), gRun->governor.highest(),
          gRun->pixelRatio > 0 ? gRun->pixelRatio : 1, gRun->window->samples()};
}

int runWindowed(const Options& options) {
#ifdef __EMSCRIPTEN__
  // The browser calls each frame; returning from here would end the page's program, so the run
  // is handed to the page's loop and never freed.
  auto* run = new WindowedRun(options);
  if (!run->start()) return run->status;
  emscripten_set_main_loop_arg(browserFrame, run, 0, true);
  return 0;
#else
  WindowedRun run(options);
  if (!run.start()) return run.status;
  double deadline = run.last;
  while (run.frame()) {
    if (run.recording || options.uncapped) continue;
    // Pace to the target rate; a frame that ran late starts the schedule afresh rather than
    // rushing the following frames to catch up.
    deadline += framePeriod();
    const double after = Window::now();
    if (deadline > after)
      Window::sleepSeconds(deadline - after);
    else
      deadline = after;
  }
  run.writeRunReport();
  return run.status;
#endif
}

}  // namespace pitch
