#pragma once
// The requests the game makes of the platform in a run, and what the platform offers it. Both are
// the run's: a quit or a full-screen request of one run is never left for the next.

namespace pitch {

class Application {
 public:
  static void quit();
  static bool quitRequested();
  static void resetQuit();
  // True on the desktop window and in headless runs; the game's phone-only paths read false.
  static bool isMobilePlatform() { return false; }
  // Whether the platform can switch the game to full screen and back (a desktop window, a page
  // whose browser allows it; not a headless run); set by the window backend.
  static bool fullscreenOffered();
  static void setFullscreenOffered(bool offered);
  // Asks for full screen, or out of it, at the end of the frame (as F11 does).
  static void requestFullscreenToggle();
  static bool takeFullscreenToggle();
};

}  // namespace pitch
