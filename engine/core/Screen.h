#pragma once
// Size of the drawing surface in pixels. The screen is the run's: the window backend of the run
// keeps it current, and a headless run keeps the default so that screen-space layouts behave as
// on a 16:9 phone held sideways.

#include "engine/core/Math.h"

namespace pitch {

// What a notch, a camera hole or rounded corners take from each edge of the screen, in pixels.
struct ScreenInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class Screen {
 public:
  static int width();
  static int height();
  // Pixels per inch: the platform's figure where it gave one, else a desktop's usual 96.
  static float dpi();
  // The platform's figure, or 0 where it gave none (a layout that must not guess reads this).
  static float knownDpi();
  static void setSize(int w, int h);
  // 0 or less: not known.
  static void setDpi(float d);
  // The insets the window backend reports (all 0 on a desktop or headless). Play may use the
  // whole screen; controls keep inside the safe area.
  static ScreenInsets safeInsets();
  static void setSafeInsets(ScreenInsets i);
  // The screen less the insets, in pixels from the bottom-left (of a w x h screen: the insets
  // are the current screen's, scaled to w x h).
  static Rect safeArea() { return safeAreaFor(width(), height()); }
  static Rect safeAreaFor(int w, int h);
  // Whether the game asks the device to stay awake (the window backend honours it).
  static bool keepAwake();
  static void setKeepAwake(bool k);
};

}  // namespace pitch
