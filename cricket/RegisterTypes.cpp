#include "cricket/RegisterTypes.h"

#include "engine/core/Registry.h"

namespace cricket {

void registerCricket(pitch::Registry&) {}

}  // namespace cricket
