/*
 * Turns about the vertical axis through the target each frame. The angle isn't scaled by frame
 * time: 0.05 at 60 frames a second makes 3 degrees a second.
 */
#include "frontend/cameramovement.h"

#include "engine/core/Registry.h"

namespace frontend {

void cameramovement::reflect(pitch::TypeBuilder<cameramovement>& t) {
  t.field("target", &cameramovement::target);
  t.field("rotationangle", &cameramovement::rotationangle);
}

void cameramovement::update() {
  if (pitch::Transform* c = target.get()) transform()->rotateAround(c->position(), pitch::Vec3::up(), rotationangle);
}

}  // namespace frontend
