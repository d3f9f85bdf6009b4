/*
 * Points its object's forward axis at the target, or at the main camera if there is none, looking
 * the camera up afresh each time.
 */
#include "frontend/FaceCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"

namespace frontend {

void FaceCamera::reflect(pitch::TypeBuilder<FaceCamera>& t) { t.field("target", &FaceCamera::target); }

void FaceCamera::lateUpdate() {
  const pitch::Transform* to = target.get();
  if (!to)
    if (pitch::Camera* c = pitch::Camera::main()) to = c->transform();
  if (!to) return;
  pitch::Vec3 d = to->position() - transform()->position();
  d.y = 0;
  // Straight above or below, no horizontal direction remains to normalize, so the last heading
  // stays.
  if (d.sqrMagnitude() < 1e-8f) return;
  transform()->setForward(d.normalized());
}

}  // namespace frontend
