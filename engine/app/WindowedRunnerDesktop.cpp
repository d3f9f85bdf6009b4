#include "engine/app/WindowedRun.h"

namespace pitch {

void WindowedRun::tuneQuality(RenderScaleGovernor::Settings&) const {}

// A desktop's pixels are the window's own.
void WindowedRun::fitPixelRatio() {}

double WindowedRun::frameCost(double, double ownWork) const { return ownWork; }

int runWindowed(const Options& options) {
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
}

}  // namespace pitch
