#pragma once
// Size of the drawing surface in pixels. The window backend keeps it current; headless runs keep
// the default so that screen-space layouts behave as on a 16:9 phone held sideways.

#include <algorithm>

#include "engine/core/Math.h"

namespace pitch {

// What a notch, a camera hole or rounded corners take from each edge of the screen, in pixels.
struct ScreenInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  // Pixels per inch: the platform's figure where it gave one, else a desktop's usual 96.
  static float dpi() { return dpi_; }
  // The platform's figure, or 0 where it gave none (a layout that must not guess reads this).
  static float knownDpi() { return dpiKnown_ ? dpi_ : 0; }
  static void setSize(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
  }
  // 0 or less: not known.
  static void setDpi(float d) {
    dpiKnown_ = d > 0;
    dpi_ = dpiKnown_ ? d : 96;
  }
  // The insets the window backend reports (all 0 on a desktop or headless). Play may use the
  // whole screen; controls keep inside the safe area.
  static ScreenInsets safeInsets() { return insets_; }
  static void setSafeInsets(ScreenInsets i) {
    insets_ = {std::max(0.0f, i.left), std::max(0.0f, i.right), std::max(0.0f, i.top), std::max(0.0f, i.bottom)};
  }
  // The screen less the insets, in pixels from the bottom-left (of a w x h screen: the insets
  // are the current screen's, scaled to w x h).
  static Rect safeArea() { return safeAreaFor(width_, height_); }
  static Rect safeAreaFor(int w, int h) {
    const float sx = static_cast<float>(w) / static_cast<float>(width_);
    const float sy = static_cast<float>(h) / static_cast<float>(height_);
    const float l = insets_.left * sx, r = insets_.right * sx, t = insets_.top * sy, b = insets_.bottom * sy;
    return {l, b, std::max(0.0f, static_cast<float>(w) - l - r), std::max(0.0f, static_cast<float>(h) - t - b)};
  }
  // Whether the game asks the device to stay awake (the window backend honours it).
  static bool keepAwake() { return keepAwake_; }
  static void setKeepAwake(bool k) { keepAwake_ = k; }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline float dpi_ = 96;
  static inline bool dpiKnown_ = false;
  static inline ScreenInsets insets_{};
  static inline bool keepAwake_ = false;
};

}  // namespace pitch
