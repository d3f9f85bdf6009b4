#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/app/WindowedRun.h"
#include "engine/core/Log.h"

namespace pitch {

namespace {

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

}  // namespace

void WindowedRun::tuneQuality(RenderScaleGovernor::Settings& quality) const {
  quality.late = 1.25;  // a display refresh missed
  quality.room = 1.1;
}

void WindowedRun::fitPixelRatio() {
  const float ratio = std::max(1.0f, static_cast<float>(emscripten_get_device_pixel_ratio()));
  if (ratio == pixelRatio) return;
  const bool changed = pixelRatio > 0;
  pixelRatio = ratio;
  if (changed) window->followPixelRatio();
  if (adaptive) governor.setRange(std::min(0.5f, 1 / ratio), std::min(1.0f, 2 / ratio));
}

double WindowedRun::frameCost(double sinceLast, double) const { return sinceLast; }

int runWindowed(const Options& options) {
  // The browser calls each frame; returning from here would end the page's program, so the run
  // is handed to the page's loop and never freed.
  auto* run = new WindowedRun(options);
  if (!run->start()) return run->status;
  emscripten_set_main_loop_arg(browserFrame, run, 0, true);
  return 0;
}

}  // namespace pitch
