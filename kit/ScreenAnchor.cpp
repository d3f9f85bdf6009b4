/*
 * Holds an object at a viewport point in front of a camera. It is placed again only when the
 * screen size differs from the last placement, so a camera movement alone does not move it.
 */
#include "kit/ScreenAnchor.h"

#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace kit {

using namespace pitch;

void ScreenAnchor::reflect(TypeBuilder<ScreenAnchor>& t) {
  t.field("camera", &ScreenAnchor::camera);
  t.field("viewport", &ScreenAnchor::viewport);
  t.field("offset", &ScreenAnchor::offset);
  t.field("distance", &ScreenAnchor::distance);
  t.handler("Place", &ScreenAnchor::Place);
}

void ScreenAnchor::Place() {
  const Camera* cam = camera ? camera.get() : Camera::main();
  // Leaves the stored size untouched, so lateUpdate tries again while it still differs.
  if (!cam) return;
  width_ = Screen::width();
  height_ = Screen::height();
  const Transform* c = cam->transform();
  const Vec3 at = cam->viewportToWorldPoint({viewport.x, viewport.y, distance});
  // The offset follows the camera's own axes in world units, whatever the resolution.
  transform()->setPosition(at + c->right() * offset.x + c->up() * offset.y);
}

void ScreenAnchor::lateUpdate() {
  if (Screen::width() != width_ || Screen::height() != height_) Place();
}

}  // namespace kit
