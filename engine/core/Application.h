#pragma once
// Process-wide facts and requests the game makes of the platform.

namespace pitch {

class Application {
 public:
  static void quit() { quit_ = true; }
  static bool quitRequested() { return quit_; }
  static void resetQuit() { quit_ = false; }
  // True on the desktop window and in headless runs; the game's phone-only paths read false.
  static bool isMobilePlatform() { return false; }
  // Whether the platform can switch the game to full screen and back (a desktop window, a page
  // whose browser allows it; not a headless run); set by the window backend.
  static bool fullscreenOffered() { return fullscreenOffered_; }
  static void setFullscreenOffered(bool offered) { fullscreenOffered_ = offered; }
  // Asks for full screen, or out of it, at the end of the frame (as F11 does).
  static void requestFullscreenToggle() { fullscreenToggle_ = true; }
  static bool takeFullscreenToggle() {
    const bool asked = fullscreenToggle_;
    fullscreenToggle_ = false;
    return asked;
  }

 private:
  static inline bool quit_ = false;
  static inline bool fullscreenOffered_ = false;
  static inline bool fullscreenToggle_ = false;
};

}  // namespace pitch
