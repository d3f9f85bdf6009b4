/*
 * Sets the world rotation late, overriding turns inherited from the parent.
 */
#include "football/Shadow.h"

#include "engine/core/Transform.h"

namespace football {

void Shadow::lateUpdate() { transform()->setRotation(pitch::Quat::euler(-90, 0, 0)); }

}  // namespace football
