#pragma once
// Internal to the app module: one windowed run, its window, renderer and services, stepped one
// frame at a time. The loop around it is the platform's: WindowedRunnerDesktop.cpp paces it to
// the target frame rate, WindowedRunnerWeb.cpp hands it to the page's animation frames.

#ifndef PITCH_INTERNAL_APP
#error "engine/app/WindowedRun.h is internal to the app module"
#endif

#include <memory>

#include "engine/app/Options.h"
#include "engine/app/Probe.h"
#include "engine/app/Services.h"
#include "engine/app/Stutter.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderScaleGovernor.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"

namespace pitch {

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

  explicit WindowedRun(const Options& o);
  ~WindowedRun();

  // False, with `status` set, when the game cannot start.
  bool start();

  // Multisampling was settled with the window; the 3D scale is fixed by --render-scale or by a
  // recording (whose picture must not depend on the machine), and otherwise adapts.
  void chooseQuality();

  // One frame: events, the world, the screenshot when due, the swap. False once the run is over.
  bool frame();

  // With --report, what the run saw: the probes' values at its last frame, and the log.
  void writeRunReport();

  void writeScreenshot();
};

// The length of one frame at the target frame rate.
double framePeriod();

}  // namespace pitch
