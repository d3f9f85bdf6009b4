#pragma once

namespace pitch {
class Registry;
// Registers every engine module's component types and process-wide resets.
void registerEngine(Registry& registry);
}  // namespace pitch
