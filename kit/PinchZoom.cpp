/*
 * Reduces three kinds of input to one signed pixel amount, which zoom spends on the orthographic
 * size or, without an orthographic camera, on the follow camera's height and tilt. Those two are
 * class-wide values, so they change whether or not a camera is set here. Exactly two touches shut
 * out the wheel and the stick for that frame.
 */
#include "kit/PinchZoom.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "kit/my_camera_follow.h"

namespace kit {

void PinchZoom::reflect(pitch::TypeBuilder<PinchZoom>& t) {
  t.field("perspectiveZoomSpeed", &PinchZoom::perspectiveZoomSpeed);
  t.field("orthoZoomSpeed", &PinchZoom::orthoZoomSpeed);
  t.field("camera", &PinchZoom::camera);
  t.field("stick", &PinchZoom::stick);
}

void PinchZoom::zoom(float d) {
  pitch::Camera* cam = camera.get();
  if (cam && cam->orthographic) {
    cam->orthographicSize = std::max(cam->orthographicSize + d * orthoZoomSpeed, kSmallestOrtho);
    return;
  }
  float& height = my_camera_follow::YCamera;
  float& tilt = my_camera_follow::xCamera;
  // At the default speed, fingers closing by 10 pixels add 2 to both: height 11 stops at 12, while
  // tilt 29 reaches 31.
  height = pitch::math::clamp(height + d * perspectiveZoomSpeed, kLowest, kHighest);
  tilt = pitch::math::clamp(tilt + d * perspectiveZoomSpeed, kFlattest, kSteepest);
}

void PinchZoom::update() {
  if (pitch::Input::touchCount() != 2) {
    if (const float notches = pitch::Input::mouseScrollDelta(); notches != 0) zoom(-notches * kWheelPixels);
    if (!stick.set.empty())
      if (const float push = CustomInput::GetAxisRaw(stick); push != 0)
        zoom(-push * kStickPixels * pitch::Time::unscaledDeltaTime());
    return;
  }
  const pitch::Touch a = pitch::Input::touch(0);
  const pitch::Touch b = pitch::Input::touch(1);
  // Taking away each finger's movement gives its previous position, so nothing is stored between
  // frames.
  const float before = pitch::Vec2::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
  const float now = pitch::Vec2::distance(a.position, b.position);
  zoom(before - now);
}

}  // namespace kit
