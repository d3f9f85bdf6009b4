#pragma once
// Size of the drawing surface in pixels. The window backend keeps it current; headless runs keep
// the default so that screen-space layouts behave as on a 16:9 phone held sideways.

namespace pitch {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }
  static void setSize(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
  }
  static void setDpi(float d) { dpi_ = d; }
  // Whether the game asks the device to stay awake (the window backend honours it).
  static bool keepAwake() { return keepAwake_; }
  static void setKeepAwake(bool k) { keepAwake_ = k; }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline float dpi_ = 96;
  static inline bool keepAwake_ = false;
};

}  // namespace pitch
