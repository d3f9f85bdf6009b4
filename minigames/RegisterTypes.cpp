#include "minigames/RegisterTypes.h"

#include "engine/core/Registry.h"

namespace minigames {

void registerMinigames(pitch::Registry&) {}

}  // namespace minigames
