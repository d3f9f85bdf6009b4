#pragma once
// Keeps a 3D object at a fixed place on the screen through a camera: at a point of the camera's
// view (0 to 1 across and up) plus an offset in world units, `distance` in front of the camera.
// Controls drawn by an orthographic overlay camera stay in their corners on a 16:9 and a 19.5:9
// screen alike. With `mirrorForLeftHand`, the left-handed layout (kit/Handedness.h) mirrors the
// place across the view's middle (a control of the bottom-left corner goes to the bottom-right).
// A point on an edge of the view (0 or 1) is taken from the safe area's edge (Screen::safeInsets).
// The object is placed when it starts and again whenever the screen's size, its insets or the
// hand changes.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace pitch {
class Camera;
}

namespace kit {

class ScreenAnchor : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<ScreenAnchor>& t);
  pitch::Ref<pitch::Camera> camera;  // empty: the main camera
  pitch::Vec2 viewport{0.5f, 0.5f};
  pitch::Vec2 offset;  // world units along the camera's right and up
  float distance = 10;
  bool mirrorForLeftHand = false;

  void Place();
  void start() override { Place(); }
  void lateUpdate() override;

 private:
  int width_ = 0, height_ = 0;
  pitch::ScreenInsets insets_;
  bool mirrored_ = false;
};

}  // namespace kit
