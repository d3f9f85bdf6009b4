#pragma once

namespace pitch {
class Registry;
}

namespace kit {
// Registers the kit's component types and the reset of the state the game modes share.
void registerKit(pitch::Registry& registry);
}  // namespace kit
