#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, and the pump that turns
// SDL's events into the engine's input events (InputEvents.h). Nothing outside engine/platform
// sees SDL.
//
// Input mapping: the left mouse button is finger 0 (down, moves while held, up); SDL touch
// fingers become fingers 1, 2, ... for as long as they are down, so they never collide with the
// mouse; keys go by SDL's key name in lower case ("left", "space", "left shift", "f1"), key
// repeats dropped; game controllers by SDL's controller button and axis numbers, axes in -1..1,
// each plugged in or pulled out as it happens (a joystick SDL has no layout for is logged: the
// usual SDL_GAMECONTROLLERCONFIG and SDL_GAMECONTROLLERCONFIG_FILE give layouts). Every press
// notes its kind of device (LastDevice.h); a controller's stick only when pushed past halfway.
// Positions are pixels of the drawable surface with the origin at the bottom-left. F11 is a key
// like any other ("f11"); the runner switches full screen on it, so a script can press it too.
// The size the game lays out for is the window's real one: after a switch to full screen that no
// window manager carried out, SDL's own figure is the screen's, and the display server is asked.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace pitch {

struct WindowDesc {
  std::string title = "Pitchside";
  int width = 1280, height = 720;  // 16:9, a phone held sideways
  bool fullscreen = false;
  bool resizable = true;
  // 4x multisampling: on (1), off (0), or on unless the renderer is a software rasteriser (-1),
  // which would spend most of its time on the extra samples.
  int multisample = -1;
};

// Whether a GL renderer string names a rasteriser that runs on the CPU (Mesa's llvmpipe and
// softpipe, SwiftShader, Windows' basic renderer).
bool isSoftwareRasteriser(std::string_view renderer);

class Window {
 public:
  // Null, with the reason in `error`, when there is no display or no GL 3.3 context.
  static std::unique_ptr<Window> create(const WindowDesc& desc, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every pending event; false once the window was asked to close.
  bool pumpEvents();
  void swapBuffers();
  void toggleFullscreen();
  // Keeps the display from blanking while `awake` (the game's Screen::keepAwake()).
  void setKeepAwake(bool awake);

  // The GL renderer's name, and the samples per pixel the window has (0: none).
  const std::string& renderer() const;
  int samples() const;

  // A page's canvas follows a change of the device's pixel ratio that came without a resize (the
  // page moved to another screen, a zoom); nothing to do on a desktop.
  void followPixelRatio();

  // A stand-in controller for tests of the whole way from SDL to the game: a joystick SDL itself
  // counts as plugged in, with 20 buttons and 8 axes numbered as a raw device's, which reaches
  // the game only through SDL's layouts as a real one does (without one it is logged and sends
  // nothing). Its SDL GUID, for SDL_GAMECONTROLLERCONFIG, is ff000000091200005350000000007600
  // (SDL matches it without the name's checksum). `pad` names it here; buttons and axes are the
  // pad's attached last. False, logged, where SDL has no virtual joysticks.
  bool attachVirtualPad(int pad);
  void detachVirtualPad(int pad);
  void setVirtualPadButton(int button, bool down);
  void setVirtualPadAxis(int axis, float value);

  // Drawable size in pixels, which Screen also holds.
  int width() const;
  int height() const;

  // A steady clock in seconds, and a sleep that gives the time back to the system.
  static double now();
  static void sleepSeconds(double seconds);

 private:
  Window();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Pixel coordinates of the event world (origin top-left) to the engine's (origin bottom-left).
Vec2 windowToScreen(float x, float y, int height);

}  // namespace pitch
