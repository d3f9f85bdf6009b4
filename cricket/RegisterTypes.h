#pragma once

namespace pitch {
class Registry;
}

namespace cricket {
// Registers this game folder's component types, autopilots and the resets of its class-wide
// fields.
void registerCricket(pitch::Registry& registry);
}  // namespace cricket
