#pragma once
// Unattended play of the user's side of a match, for soak runs, tests and benchmarks; the game
// itself never needs it.

namespace pitch {
class World;
}

namespace football {
// Adds the autopilot to a freshly loaded match scene.
void attachMatchAutopilot(pitch::World& world);
}  // namespace football
