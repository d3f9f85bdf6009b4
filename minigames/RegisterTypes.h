#pragma once

namespace pitch {
class Registry;
}

namespace minigames {
// Registers this game folder's component types, autopilots and the resets of its class-wide
// fields.
void registerMinigames(pitch::Registry& registry);
}  // namespace minigames
