#pragma once
// Internal to the platform module: what the SDL window does differently on a desktop
// (SdlWindowDesktop.cpp) and in a web page (SdlWindowWeb.cpp).

#ifndef PITCH_INTERNAL_PLATFORM
#error "engine/platform/SdlWindowPlatform.h is internal to the platform module"
#endif

namespace pitch::sdl_window_platform {

// Asks SDL for the GL context the renderer is written for: OpenGL 3.3 core on a desktop, WebGL 2
// (OpenGL ES 3.0) in a page. Before the window is made.
void requestContext();
// Whether a window left to choose its multisampling tries a plain context first (see
// Window::create): on a desktop a second context costs a graphics card little, while a page's
// canvas keeps the attributes of the first context made on it.
bool plainContextFirst();
// Once the context is current: the game loop paces itself to the target frame rate, where
// waiting for the display would fight it; a page is paced by the browser's animation frames.
void pacedByTheLoop();
// After the drawable's size is read: the screen's density, where it can be trusted. A page's
// pixels are device pixels, 96 nominal ones an inch each times the device's ratio; a desktop's
// reported densities are too often wrong to size anything by, so the screen keeps its own.
void measureDensity();
// Whether the drawable's size follows the device's pixel ratio (a page's canvas does), so that a
// new ratio needs the window sized again.
bool sizesByPixelRatio();
// Each frame: the insets a notch and rounded corners take from the screen, for Screen. A page
// reads them from the browser (CSS pixels, `pixelsPerPoint` drawable pixels each); a desktop
// window has none, and the screen keeps what it was given (--safe-insets).
void measureSafeInsets(float pixelsPerPoint);
// Before the first press: the platform's guess at the player's device (input::guessDevice). A
// page whose pointer is coarse (a phone, a tablet) guesses a touch screen; a desktop leaves the
// mouse.
void guessInputDevice();
// Whether full screen can be had at all (Application::fullscreenOffered).
bool fullscreenOffered();
// Switches a page's full screen through the page itself; false where SDL switches the window.
bool pageFullscreen();
// Keeps the screen on, or lets it sleep again.
void keepScreenAwake(bool awake);

}  // namespace pitch::sdl_window_platform
