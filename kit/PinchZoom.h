#pragma once
// Two fingers pinch the camera: closing them zooms out (an orthographic camera grows, the
// side-on follow camera rises and tilts down), opening them zooms in, within fixed bounds. On a
// desktop the mouse wheel does the same: a notch away from the player zooms in as far as fingers
// opening by kWheelPixels would. A named control (`stick`, a controller's stick: up zooms in)
// zooms as fingers opening by kStickPixels a second at full throw would, on real time.

#include "engine/core/Component.h"
#include "kit/CustomInput.h"

namespace pitch {
class Camera;
}

namespace kit {

class PinchZoom : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<PinchZoom>& t);
  static constexpr float kLowest = 7.5f, kHighest = 12;
  static constexpr float kFlattest = 27, kSteepest = 34;
  static constexpr float kSmallestOrtho = 0.1f;
  static constexpr float kWheelPixels = 6;
  static constexpr float kStickPixels = 20;

  float perspectiveZoomSpeed = 0.2f;
  float orthoZoomSpeed = 0.5f;
  pitch::Ref<pitch::Camera> camera;
  ControlLink stick;  // empty set: no stick

  // What one frame's pinch does; d > 0 when the fingers close.
  void zoom(float d);
  void update() override;
};

}  // namespace kit
