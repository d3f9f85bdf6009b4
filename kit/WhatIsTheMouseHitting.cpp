/*
 * Turns a mouse press into debug log lines: update() polls the button, builds a ray through the
 * pointer and walks the raycast's hits.
 */
#include "kit/WhatIsTheMouseHitting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace kit {

using namespace pitch;

void WhatIsTheMouseHitting::reflect(TypeBuilder<WhatIsTheMouseHitting>& t) {
  t.field("camera", &WhatIsTheMouseHitting::camera);
}

void WhatIsTheMouseHitting::update() {
  if (!Input::getMouseButtonDown(0)) return;
  const Camera* cam = camera ? camera.get() : Camera::main();
  // With no camera set and no main camera there is no ray to cast, so the press is dropped.
  if (!cam) return;
  const Ray ray = cam->screenPointToRay(Input::mousePosition());
  Physics::raycastAll(ray.origin, ray.direction, hits_);
  for (const RaycastHit& h : hits_)
    if (h.collider) log::debug("Mouse ray hits {}", h.collider->gameObject()->name);
}

}  // namespace kit
