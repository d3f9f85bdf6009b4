/*
 * Hands the registry the input module's resetAll as a reset function.
 */
#include "engine/input/RegisterTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/input/InputEvents.h"

namespace pitch {

void registerInput(Registry& r) { r.addReset(&input::resetAll); }

}  // namespace pitch
