#pragma once

namespace pitch {
class Registry;
}

namespace frontend {
// Registers this game folder's component types, autopilots and the resets of its class-wide
// fields.
void registerFrontend(pitch::Registry& registry);
}  // namespace frontend
