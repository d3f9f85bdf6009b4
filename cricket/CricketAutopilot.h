#pragma once
// Unattended play of the cricket scene, for soak runs, tests and benchmarks; the game itself
// never needs it.

namespace pitch {
class World;
}

namespace cricket {
// Adds the autopilot to a freshly loaded cricket scene.
void attachCricketAutopilot(pitch::World& world);
}  // namespace cricket
