#pragma once

namespace pitch {
class Registry;
}

namespace football {
// Registers the football game's component types, the match autopilot and the reset of the
// game's class-wide fields.
void registerFootball(pitch::Registry& registry);
}  // namespace football
