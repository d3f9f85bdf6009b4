#include "frontend/RegisterTypes.h"

#include "engine/core/Registry.h"

namespace frontend {

void registerFrontend(pitch::Registry&) {}

}  // namespace frontend
