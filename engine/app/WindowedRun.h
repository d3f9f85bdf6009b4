#pragma once
// Internal to the app module: one windowed run, its window, renderer and services, stepped one
// frame at a time. The loop around it is the platform's: WindowedRunnerDesktop.cpp paces it to
// the target frame rate, WindowedRunnerWeb.cpp hands it to the page's animation frames.

#ifndef PITCH_INTERNAL_APP
#error "engine/app/WindowedRun.h is internal to the app module"
#endif

#include <chrono>
#include <memory>

#include "engine/app/Options.h"
#include "engine/app/Probe.h"
#include "engine/app/Services.h"
#include "engine/app/Stutter.h"
#include "engine/core/Run.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderScaleGovernor.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"

namespace pitch {

// Members in the order they are built; destruction runs the other way, as the servers need.
struct WindowedRun {
  Run run;  // first in and last out: the state of everything below
  Options options;
  std::unique_ptr<Window> window;
  std::unique_ptr<PadTarget> virtualPads;  // --virtual-pad: the script's controllers as SDL devices
  std::unique_ptr<GlRenderer> gl;
  std::unique_ptr<Services> services;
  std::unique_ptr<RenderSystem> render;
  Stutter stutter;
  ProbeCheck probeCheck;  // says when a --probe names nothing
  Traces traces;          // with --report, every change of a --trace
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
  using Clock = std::chrono::steady_clock;
  double firstShown = 0;  // Clock seconds when the first frame was swapped onto the screen

  explicit WindowedRun(const Options& o);
  ~WindowedRun();

  // False, with `status` set, when the game cannot start.
  bool start();

  // Multisampling was settled with the window; the 3D scale is fixed by --render-scale or by a
  // recording (whose picture must not depend on the machine), and otherwise adapts.
  void chooseQuality();

  // One frame: events, the world, the screenshot when due, the swap. False once the run is over.
  bool frame();

  // With --report, what the run saw: the probes' values at its last frame, the traces' changes,
  // and the log.
  void writeRunReport();

  void writeScreenshot();

  // The platform's part (WindowedRunnerDesktop.cpp, WindowedRunnerWeb.cpp).
  // How the 3D scale adapts: a page's frames come late by whole display refreshes.
  void tuneQuality(RenderScaleGovernor::Settings& quality) const;
  // A page draws at device pixels, which at three to a CSS pixel is more than a phone's GPU fills
  // 30 times a second: the 3D scene is capped near two to a CSS pixel and may go down to one, the
  // interface keeping all of them. A change of ratio without a resize is followed here.
  void fitPixelRatio();
  // What a frame cost, as the 3D scale goes by. On a desktop, the frame's own work, drawing and
  // the swap included (a software rasteriser draws in it). A page's drawing happens after the
  // frame, in the browser: there it is the time since the frame before, which the page's frames
  // stretch when drawing falls behind.
  double frameCost(double sinceLast, double ownWork) const;
};

// The length of one frame at the target frame rate.
double framePeriod();

}  // namespace pitch
