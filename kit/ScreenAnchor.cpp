#include "kit/ScreenAnchor.h"

#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "kit/Handedness.h"

namespace kit {

using namespace pitch;

void ScreenAnchor::reflect(TypeBuilder<ScreenAnchor>& t) {
  t.field("camera", &ScreenAnchor::camera);
  t.field("viewport", &ScreenAnchor::viewport);
  t.field("offset", &ScreenAnchor::offset);
  t.field("distance", &ScreenAnchor::distance);
  t.field("mirrorForLeftHand", &ScreenAnchor::mirrorForLeftHand);
  t.handler("Place", &ScreenAnchor::Place);
}

void ScreenAnchor::Place() {
  const Camera* cam = camera ? camera.get() : Camera::main();
  if (!cam) return;
  width_ = Screen::width();
  height_ = Screen::height();
  insets_ = Screen::safeInsets();
  mirrored_ = mirrorForLeftHand && leftHanded();
  const float side = mirrored_ ? -1.0f : 1.0f;
  const Transform* c = cam->transform();
  // A point on an edge of the view is taken from the safe area's edge instead: what is anchored
  // there is a control, and a thumb cannot reach it under a notch or a rounded corner.
  auto inside = [](float v, float low, float high, int size) {
    if (size <= 0) return v;
    if (v == 0) return low / static_cast<float>(size);
    if (v == 1) return 1 - high / static_cast<float>(size);
    return v;
  };
  const float vx = inside(mirrored_ ? 1 - viewport.x : viewport.x, insets_.left, insets_.right, width_);
  const float vy = inside(viewport.y, insets_.bottom, insets_.top, height_);
  const Vec3 at = cam->viewportToWorldPoint({vx, vy, distance});
  transform()->setPosition(at + c->right() * (offset.x * side) + c->up() * offset.y);
}

void ScreenAnchor::lateUpdate() {
  const ScreenInsets in = Screen::safeInsets();
  if (Screen::width() != width_ || Screen::height() != height_ || mirrored_ != (mirrorForLeftHand && leftHanded()) ||
      in.left != insets_.left || in.right != insets_.right || in.top != insets_.top || in.bottom != insets_.bottom)
    Place();
}

}  // namespace kit
