/*
 * Turns the object by a fixed step; the default 2 degrees about y makes a full turn in 180 physics
 * steps.
 */
#include "frontend/ObjectRotation.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace frontend {

void ObjectRotation::reflect(pitch::TypeBuilder<ObjectRotation>& t) { t.field("v", &ObjectRotation::v); }

void ObjectRotation::fixedUpdate() { transform()->rotate(v); }

}  // namespace frontend
