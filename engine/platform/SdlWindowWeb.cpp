#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Screen.h"
#include "engine/input/LastDevice.h"
#include "engine/platform/SdlWindowPlatform.h"

// web/library.js: the page's safe-area insets in CSS pixels (left, right, top, bottom).
extern "C" void pitchside_page_insets(float* out);

namespace pitch::sdl_window_platform {

void requestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

bool plainContextFirst() { return false; }

void pacedByTheLoop() {}

bool sizesByPixelRatio() { return true; }

void measureDensity() { Screen::setDpi(96.0f * static_cast<float>(emscripten_get_device_pixel_ratio())); }

void guessInputDevice() {
  const int coarse = EM_ASM_INT({ return window.matchMedia && matchMedia("(pointer: coarse)").matches ? 1 : 0; });
  if (coarse) input::guessDevice(input::Device::TouchScreen);
}

bool fullscreenOffered() {
  return EM_ASM_INT({
           return Module.toggleFullscreen && (document.fullscreenEnabled || document.webkitFullscreenEnabled) ? 1 : 0;
         }) != 0;
}

// Called as the frame handles the tap that asked, soon enough after it for the browser to count it
// as the player's own request.
bool pageFullscreen() {
  EM_ASM({
    if (Module.toggleFullscreen) Module.toggleFullscreen();
  });
  return true;
}

void measureSafeInsets(float k) {
  float css[4] = {0, 0, 0, 0};
  pitchside_page_insets(css);
  Screen::setSafeInsets({css[0] * k, css[1] * k, css[2] * k, css[3] * k});
}

// The page holds a screen wake lock while asked to (and takes it again when it is shown).
void keepScreenAwake(bool awake) {
  EM_ASM(
      {
        if (Module.setKeepAwake) Module.setKeepAwake($0 != 0);
      },
      awake ? 1 : 0);
}

}  // namespace pitch::sdl_window_platform
