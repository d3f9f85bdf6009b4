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

 private:
  static inline bool quit_ = false;
};

}  // namespace pitch
