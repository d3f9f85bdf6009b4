// The windowed game: one SDL window with a GL context, the services of a run, and the loop
//   poll events -> world.frame(real time) (the renderer draws in the draw phase) -> swap
// paced to the target frame rate (or not at all with --uncapped, for measuring). With --frames N
// it stops after N frames, writing the last one to --screenshot FILE first; such a run steps its
// world by the virtual frame length and draws only the frame it writes. In the browser the page
// owns the loop: it calls one frame per animation frame of the display, skipping those that come
// sooner than the target rate asks.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Probe.h"
#include "engine/app/WindowedRun.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Png.h"
#include "engine/scene/SceneManager.h"

namespace pitch {

namespace {

// The windowed run whose run is current, for windowedRenderQuality.
struct Windowed {
  const WindowedRun* run = nullptr;
};

const WindowedRun* windowed() { return Run::current().get<Windowed>().run; }

// The script's controllers handed to the window's stand-in devices, which SDL reports back to
// the game as it reports a real controller.
class WindowPads : public PadTarget {
 public:
  explicit WindowPads(Window& w) : window_(w) {}
  void connect(int pad) override { window_.attachVirtualPad(pad); }
  void disconnect(int pad) override { window_.detachVirtualPad(pad); }
  void button(int button, bool down) override { window_.setVirtualPadButton(button, down); }
  void axis(int axis, float value) override { window_.setVirtualPadAxis(axis, value); }

 private:
  Window& window_;
};

}  // namespace

double framePeriod() {
  const int fps = Time::targetFrameRate();
  return 1.0 / (fps > 0 ? fps : 60);
}

WindowedRun::WindowedRun(const Options& o)
    : options(o),
      stutter(o.stutterChance, o.stutterSeconds, o.seed.value_or(0)),
      traces(o.reportFile.empty() ? std::vector<std::string>{} : o.traces) {
  run.get<Windowed>().run = this;
}

WindowedRun::~WindowedRun() {
  run.get<Windowed>().run = nullptr;  // before its parts go
  if (services && render) services->world().removeSystem(render.get());
}

bool WindowedRun::start() {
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
  services = std::make_unique<Services>(options, &run);
  if (options.virtualPad) {
    virtualPads = std::make_unique<WindowPads>(*window);
    services->scriptedInput().setPadTarget(virtualPads.get());
  }
  // The interface is laid out for the window, less the insets asked for.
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
    probeCheck.watch(traces.specs());
  }
  if (!services->start()) {
    status = 1;
    return false;
  }
  traces.sample(services->world());
  last = Window::now();
  return true;
}

void WindowedRun::chooseQuality() {
  adaptive = !options.renderScaleSet && !recording;
  RenderScaleGovernor::Settings quality{0.5f, 1, options.renderScale};
  tuneQuality(quality);
  governor = RenderScaleGovernor(quality);
  fitPixelRatio();
  gl->setRenderScale(governor.scale());
  const bool software = isSoftwareRasteriser(window->renderer());
  log::info("graphics: {}{}, multisampling {}, the 3D scene {}",
            window->renderer().empty() ? "unknown renderer" : window->renderer(),
            software ? " (a software rasteriser)" : "", window->samples() > 0 ? "4x" : "off",
            adaptive
                ? "drawn at " + std::to_string(governor.lowest()).substr(0, 4) + " to " +
                      std::to_string(governor.highest()).substr(0, 4) + " of the window's size as the frame rate allows"
                : "drawn at " + std::to_string(governor.scale()).substr(0, 4) + " of the window's size");
}

bool WindowedRun::frame() {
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
  traces.sample(services->world());
  probeCheck.check(services->world(), false);
  ++frames;
  // F11, from the keyboard or a script, or a full-screen button of the game's own, switches full
  // screen; the layout follows the size the window really has once the switch is done
  // (Window::pumpEvents).
  if (Input::getKeyDown("f11") || Application::takeFullscreenToggle()) window->toggleFullscreen();
  // Nothing is shown until the frame a recording writes, so it is not paced either. The last
  // frame of a run of N frames is shown too: its drawing is only done once it is on screen.
  if (!recording) {
    window->swapBuffers();
    if (firstShown == 0) firstShown = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
  }
  if (stopAfter > 0 && frames >= stopAfter) {
    if (!options.screenshot.empty()) writeScreenshot();
    return false;
  }
  if (services->quitRequested()) return false;
  const double took = frameCost(interval, Window::now() - now);
  if (adaptive) gl->setRenderScale(governor.frame(took, framePeriod()));
  return true;
}

void WindowedRun::writeRunReport() {
  if (options.reportFile.empty() || !services) return;
  std::vector<ProbeSpec> probes;
  for (const std::string& p : options.probes) probes.push_back(parseProbe(p));
  probeCheck.check(services->world(), true);
  json report;
  report["scene"] = options.scene;
  report["activeScene"] = SceneManager::activeSceneName();
  report["frames"] = frames;
  report["probes"] = probeValues(services->world(), probes);
  report["traces"] = traces.report();
  report["log"] = logLines();
  // On the steady clock, which a parent process reads as its monotonic clock: from its spawn of
  // the program to here is what a player waits for the first picture.
  if (firstShown > 0) report["firstFrameShownAt"] = firstShown;
  report["pacing"] = {{"frames", pacedFrames},
                      {"fps", pacedSeconds > 0 ? static_cast<double>(pacedFrames) / pacedSeconds : 0.0},
                      {"over34ms", slowFrames},
                      {"renderScale", gl ? gl->renderScale() : 1.0f}};
  if (!writeReport(report, options.reportFile)) status = 1;
}

void WindowedRun::writeScreenshot() {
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

RenderQuality windowedRenderQuality() {
  const WindowedRun* w = windowed();
  if (!w || !w->gl || !w->window) return {};
  return {w->gl->renderScale(), w->governor.lowest(), w->governor.highest(), w->pixelRatio > 0 ? w->pixelRatio : 1,
          w->window->samples()};
}

}  // namespace pitch
