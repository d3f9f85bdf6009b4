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
  mirrored_ = mirrorForLeftHand && leftHanded();
  const float side = mirrored_ ? -1.0f : 1.0f;
  const Transform* c = cam->transform();
  const Vec3 at = cam->viewportToWorldPoint({mirrored_ ? 1 - viewport.x : viewport.x, viewport.y, distance});
  transform()->setPosition(at + c->right() * (offset.x * side) + c->up() * offset.y);
}

void ScreenAnchor::lateUpdate() {
  if (Screen::width() != width_ || Screen::height() != height_ || mirrored_ != (mirrorForLeftHand && leftHanded()))
    Place();
}

}  // namespace kit
