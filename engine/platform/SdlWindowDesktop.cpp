/*
 * Sets SDL's context version, swap interval and screen saver for a desktop window; the other hooks
 * return constants or do nothing.
 */
#include <SDL.h>

#include "engine/platform/SdlWindowPlatform.h"

namespace pitch::sdl_window_platform {

void requestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

bool plainContextFirst() { return true; }

void pacedByTheLoop() { SDL_GL_SetSwapInterval(0); }

bool sizesByPixelRatio() { return false; }

void measureDensity() {}

void measureSafeInsets(float) {}

void guessInputDevice() {}

bool fullscreenOffered() { return true; }

// False lets Window::toggleFullscreen go on to SDL_SetWindowFullscreen; true would end it there.
bool pageFullscreen() { return false; }

// Window::setKeepAwake calls this only on a change, starting from the enabled screen saver
// Window::create leaves.
void keepScreenAwake(bool awake) {
  if (awake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace pitch::sdl_window_platform
