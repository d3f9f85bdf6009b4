#pragma once
// Size of the drawing surface in pixels. The window backend keeps it current; headless runs keep
// the default so that screen-space layouts behave as on a 16:9 phone held sideways.

namespace pitch {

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
  // Whether the game asks the device to stay awake (the window backend honours it).
  static bool keepAwake() { return keepAwake_; }
  static void setKeepAwake(bool k) { keepAwake_ = k; }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline float dpi_ = 96;
  static inline bool dpiKnown_ = false;
  static inline bool keepAwake_ = false;
};

}  // namespace pitch
