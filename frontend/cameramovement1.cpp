/*
 * Inherits the whole orbit and only registers its own type.
 */
#include "frontend/cameramovement1.h"

#include "engine/core/Registry.h"

namespace frontend {

void cameramovement1::reflect(pitch::TypeBuilder<cameramovement1>& t) { t.base<cameramovement>(); }

}  // namespace frontend
