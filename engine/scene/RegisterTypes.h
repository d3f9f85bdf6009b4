#pragma once

namespace pitch {
class Registry;
// Registers this module's component types and the resets of its process-wide state.
void registerScene(Registry& registry);
}  // namespace pitch
