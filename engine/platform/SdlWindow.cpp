#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputEvents.h"
#include "engine/platform/SdlWindowPlatform.h"
#include "engine/platform/Window.h"

namespace pitch {

// Flips y, since SDL counts down from the top edge and the engine up from the bottom: at height
// 720, y = 100 becomes 620. Both y and height must be in drawable pixels.
Vec2 windowToScreen(float x, float y, int height) { return {x, static_cast<float>(height) - y}; }

namespace {
// The current context's GL_RENDERER, through SDL so that the platform layer needs no GL headers.
std::string glRenderer() {
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(0x1F01) : nullptr;  // GL_RENDERER
  return name ? reinterpret_cast<const char*>(name) : "";
}
}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool fullscreen = false;
  bool keepAwake = false;
  bool mouseDown = false;
  std::string renderer;
  int samples = 0;
  int settleFrames = 0;                           // frames left to watch the size after a switch
  bool sized = false;                             // the size has been read once
  int width = 0, height = 0;                      // drawable pixels
  int windowW = 0, windowH = 0;                   // window coordinates, which mouse events use
  std::unordered_map<SDL_FingerID, int> fingers;  // SDL finger -> engine finger id
  struct Pad {
    SDL_GameController* controller = nullptr;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};  // as last handed to the game
  };
  std::unordered_map<SDL_JoystickID, Pad> controllers;
  std::vector<std::pair<int, SDL_Joystick*>> virtualPads;  // a test's, in the order attached

  void refreshSize() {
    SDL_GL_GetDrawableSize(window, &width, &height);
    SDL_GetWindowSize(window, &windowW, &windowH);
    // SDL's figure is the size it asked for. A switch to full screen that no window manager
    // carries out (none runs, or a simple one ignores the request) leaves it at the screen's
    // size while the window keeps its own; the display server knows the truth.
    int w = 0, h = 0;
    if (serverSize(w, h) && (w != windowW || h != windowH)) {
      const float sx = windowW > 0 ? static_cast<float>(width) / static_cast<float>(windowW) : 1.0f;
      const float sy = windowH > 0 ? static_cast<float>(height) / static_cast<float>(windowH) : 1.0f;
      windowW = w;
      windowH = h;
      width = static_cast<int>(static_cast<float>(w) * sx + 0.5f);
      height = static_cast<int>(static_cast<float>(h) * sy + 0.5f);
    }
    if (sized && (width != Screen::width() || height != Screen::height()))
      log::info("the window draws at {}x{}{}", width, height, fullscreen ? " (full screen)" : "");
    sized = true;
    Screen::setSize(width, height);
    sdl_window_platform::measureDensity();
  }
  // Drawable pixels per window coordinate (a page's CSS pixel).
  float pixelsPerPoint() const {
    return windowW > 0 && width > 0 ? static_cast<float>(width) / static_cast<float>(windowW) : 1.0f;
  }
  // The window's size in the display server's own pixels; false where there is no such figure
  // to ask for (a browser's canvas, which SDL measures itself).
  bool serverSize(int& w, int& h) const {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
      XWindowAttributes a;
      if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) {
        w = a.width;
        h = a.height;
        return true;
      }
    }
#endif
    (void)w;
    (void)h;
    return false;
  }
  // Mouse positions come in window coordinates; on high-density displays the drawable is larger.
  Vec2 mouse(int x, int y) const {
    const float sx = windowW > 0 ? static_cast<float>(width) / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(height) / static_cast<float>(windowH) : 1.0f;
    return windowToScreen(static_cast<float>(x) * sx, static_cast<float>(y) * sy, height);
  }
  Vec2 touch(float nx, float ny) const {
    return windowToScreen(nx * static_cast<float>(width), ny * static_cast<float>(height), height);
  }
  int fingerFor(SDL_FingerID id) {
    if (auto it = fingers.find(id); it != fingers.end()) return it->second;
    // The smallest id from 1 up that no finger holds now.
    int n = 1;
    while (std::any_of(fingers.begin(), fingers.end(), [n](const auto& f) { return f.second == n; })) ++n;
    fingers[id] = n;
    return n;
  }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<Window> Window::create(const WindowDesc& desc, std::string* error) {
  auto fail = [error](const std::string& why) -> std::unique_ptr<Window> {
    if (error) *error = why;
    return nullptr;
  };
  // The game reads the mouse as finger 0 itself, so SDL must not also turn touches into mouse
  // events or the mouse into touches.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    return fail(std::string("SDL video: ") + SDL_GetError());
  // SDL reads the player's controller layouts from these itself, as every SDL game does.
  for (const char* var : {SDL_HINT_GAMECONTROLLERCONFIG, SDL_HINT_GAMECONTROLLERCONFIG_FILE})
    if (const char* v = std::getenv(var); v && *v)
      log::info("game controllers: {} is set; {} controller layouts known", var, SDL_GameControllerNumMappings());
  sdl_window_platform::requestContext();
  sdl_window_platform::guessInputDevice();
  Application::setFullscreenOffered(sdl_window_platform::fullscreenOffered());
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  std::unique_ptr<Window> w(new Window());
  Impl& s = *w->impl_;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Four samples a pixel smooth the pitch lines and the figures' edges where the display offers
  // them; without, the window opens with plain pixels. Which renderer draws is known only once a
  // context exists, so the window opens hidden, and a software rasteriser (for which four samples
  // cost most of the frame) gets a plain one unless multisampling was asked for. Left to choose on
  // a desktop, a plain context comes first: a software rasteriser keeps it (its first context is
  // a large part of its start, one with four samples more so), while a graphics card makes
  // another with four samples at little cost.
  std::string why;
  const bool autoSamples = desc.multisample < 0;
  const bool plainFirst = autoSamples && sdl_window_platform::plainContextFirst();
  const int tries[3] = {plainFirst ? 0 : 4, plainFirst ? 4 : 0, 0};
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int samples = tries[attempt];
    if (samples > 0 && desc.multisample == 0) continue;
    if (attempt == 2 && !plainFirst) break;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    s.window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, desc.width), std::max(1, desc.height), flags | SDL_WINDOW_HIDDEN);
    if (!s.window) {
      why = std::string("SDL window: ") + SDL_GetError();
      continue;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (s.context) {
      SDL_GL_MakeCurrent(s.window, s.context);
      s.renderer = glRenderer();
      s.samples = samples;
      // Kept: a plain context on a software rasteriser, or asked for, or the last one tried; four
      // samples, unless a software rasteriser draws them and nobody asked for them.
      const bool software = isSoftwareRasteriser(s.renderer);
      if (samples > 0 ? desc.multisample == 1 || !software : software || !plainFirst || attempt == 2) break;
      SDL_GL_DeleteContext(s.context);
      s.context = nullptr;
    } else {
      why = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    }
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
  }
  if (!s.context) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return fail(why);
  }
  SDL_GL_MakeCurrent(s.window, s.context);
  SDL_ShowWindow(s.window);
  sdl_window_platform::pacedByTheLoop();
  s.fullscreen = desc.fullscreen;
  s.refreshSize();
  SDL_EnableScreenSaver();
  return w;
}

Window::~Window() {
  Application::setFullscreenOffered(false);
  Impl& s = *impl_;
  while (!s.virtualPads.empty()) detachVirtualPad(s.virtualPads.back().first);
  for (auto& [id, pad] : s.controllers) SDL_GameControllerClose(pad.controller);
  if (s.context) SDL_GL_DeleteContext(s.context);
  if (s.window) SDL_DestroyWindow(s.window);
  if (s.window || s.context) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
  // The last one out lets SDL release what it holds for the whole process (its D-Bus link).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::followPixelRatio() {
  if (!sdl_window_platform::sizesByPixelRatio()) return;
  // SDL sizes the canvas at the ratio it finds when the window is sized; sizing it again at its
  // own size makes it look again.
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  SDL_SetWindowSize(impl_->window, w, h);
  impl_->refreshSize();
}

bool Window::attachVirtualPad(int pad) {
  Impl& s = *impl_;
  if (std::any_of(s.virtualPads.begin(), s.virtualPads.end(), [pad](const auto& p) { return p.first == pad; }))
    return true;
  SDL_VirtualJoystickDesc d;
  SDL_zero(d);
  d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  // Not SDL's own controller type, which would bring a layout of its own: the layout is the
  // player's (or the test's) to give.
  d.type = SDL_JOYSTICK_TYPE_UNKNOWN;
  d.naxes = 8;
  d.nbuttons = 20;
  d.vendor_id = 0x1209;
  d.product_id = 0x5053;
  d.name = "Pitchside virtual pad";
  const int index = SDL_JoystickAttachVirtualEx(&d);
  SDL_Joystick* j = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  if (!j) {
    log::error("virtual pad {}: {}", pad, SDL_GetError());
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    return false;
  }
  s.virtualPads.emplace_back(pad, j);
  return true;
}

void Window::detachVirtualPad(int pad) {
  Impl& s = *impl_;
  auto it = std::find_if(s.virtualPads.begin(), s.virtualPads.end(), [pad](const auto& p) { return p.first == pad; });
  if (it == s.virtualPads.end()) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(it->second);
  SDL_JoystickClose(it->second);
  s.virtualPads.erase(it);
  // Device indices shift as devices come and go; the instance id stays.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
}

void Window::setVirtualPadButton(int button, bool down) {
  if (!impl_->virtualPads.empty())
    SDL_JoystickSetVirtualButton(impl_->virtualPads.back().second, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void Window::setVirtualPadAxis(int axis, float value) {
  const float v = std::clamp(value, -1.0f, 1.0f);
  if (!impl_->virtualPads.empty())
    SDL_JoystickSetVirtualAxis(impl_->virtualPads.back().second, axis, static_cast<Sint16>(std::lround(v * 32767)));
}

const std::string& Window::renderer() const { return impl_->renderer; }
int Window::samples() const { return impl_->samples; }

bool isSoftwareRasteriser(std::string_view renderer) {
  std::string lower(renderer);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* name : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "basic render"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

int Window::width() const { return impl_->width; }
int Window::height() const { return impl_->height; }

void Window::swapBuffers() { SDL_GL_SwapWindow(impl_->window); }

void Window::toggleFullscreen() {
  // A page switches itself, with its whole document and the landscape lock.
  if (sdl_window_platform::pageFullscreen()) return;
  Impl& s = *impl_;
  const bool want = !s.fullscreen;
  if (SDL_SetWindowFullscreen(s.window, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    // Refused: the window and the game stay as they were.
    log::warning("full screen {}: {}", want ? "refused" : "could not be left", SDL_GetError());
    return;
  }
  s.fullscreen = want;
  s.refreshSize();
  // A window manager resizes the window in its own time, perhaps in steps; the size is read
  // again every frame for a while.
  s.settleFrames = 90;
}

void Window::setKeepAwake(bool awake) {
  Impl& s = *impl_;
  if (awake == s.keepAwake) return;
  s.keepAwake = awake;
  sdl_window_platform::keepScreenAwake(awake);
}

bool Window::pumpEvents() {
  Impl& s = *impl_;
  sdl_window_platform::measureSafeInsets(s.pixelsPerPoint());
  bool open = true;
  if (s.settleFrames > 0) {
    --s.settleFrames;
    s.refreshSize();
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
          s.refreshSize();
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !s.mouseDown) {
          s.mouseDown = true;
          input::noteDevice(input::Device::Mouse);
          input::pushTouchDown(0, s.mouse(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (s.mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
          input::pushTouchMove(0, s.mouse(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && s.mouseDown) {
          s.mouseDown = false;
          input::pushTouchUp(0, s.mouse(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID && e.wheel.y != 0) {
          const float notches = static_cast<float>(e.wheel.y);
          input::pushScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
        }
        break;
      case SDL_FINGERDOWN:
        input::noteDevice(input::Device::TouchScreen);
        input::pushTouchDown(s.fingerFor(e.tfinger.fingerId), s.touch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        if (s.fingers.count(e.tfinger.fingerId))
          input::pushTouchMove(s.fingers[e.tfinger.fingerId], s.touch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (auto it = s.fingers.find(e.tfinger.fingerId); it != s.fingers.end()) {
          input::pushTouchUp(it->second, s.touch(e.tfinger.x, e.tfinger.y));
          s.fingers.erase(it);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        std::string name = SDL_GetKeyName(e.key.keysym.sym);
        if (name.empty()) break;
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (e.type == SDL_KEYDOWN) input::noteDevice(input::Device::Keyboard);
        input::pushKey(name, e.type == SDL_KEYDOWN);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
          const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
          if (s.controllers.emplace(id, Impl::Pad{c, {}}).second) {
            const char* name = SDL_GameControllerName(c);
            log::info("game controller plugged in: {}", name ? name : "(no name)");
            input::pushControllerAdded(id);
          } else {
            SDL_GameControllerClose(c);  // SDL reports a pad present at start-up twice
          }
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = s.controllers.find(e.cdevice.which); it != s.controllers.end()) {
          SDL_GameControllerClose(it->second.controller);
          s.controllers.erase(it);
          log::info("game controller pulled out");
          input::pushControllerRemoved(e.cdevice.which);
        }
        break;
      case SDL_JOYDEVICEADDED:
        // A joystick SDL knows no controller layout for sends no controller events at all.
        if (!SDL_IsGameController(e.jdevice.which)) {
          char guid[33];
          SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(e.jdevice.which), guid, sizeof guid);
          const char* name = SDL_JoystickNameForIndex(e.jdevice.which);
          log::warning(
              "joystick {} ({}) has no controller mapping; SDL_GAMECONTROLLERCONFIG or "
              "SDL_GAMECONTROLLERCONFIG_FILE can give it one",
              name ? name : "(no name)", guid);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (e.type == SDL_CONTROLLERBUTTONDOWN) input::noteDevice(input::Device::Controller);
        input::pushControllerButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      default:
        break;
    }
  }
  // Axes are read from SDL's state rather than from its motion events. A browser's gamepad tells
  // no resting position, and SDL takes the first value it hears from an axis for its rest and
  // sends no event for it: the first push of each stick would be lost. The state has it.
  for (auto& [id, pad] : s.controllers)
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
      const Sint16 raw = SDL_GameControllerGetAxis(pad.controller, static_cast<SDL_GameControllerAxis>(axis));
      const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
      if (v == pad.axes[axis]) continue;
      pad.axes[axis] = v;
      // A stick resting off-centre or a trigger brushed is no sign of the player's hands.
      if (std::fabs(v) > 0.5f) input::noteDevice(input::Device::Controller);
      input::pushControllerAxis(axis, v);
    }
  return open;
}

double Window::now() {
  using Clock = std::chrono::steady_clock;
  // Initialised on the first call, so times count from then and start near zero. The steady clock
  // does not jump when the system time is changed.
  static const Clock::time_point start = Clock::now();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Zero or negative durations return at once, so a caller that is already late can pass its
// remaining time as it is.
void Window::sleepSeconds(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace pitch
