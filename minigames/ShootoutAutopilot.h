#pragma once
// Unattended play of the player's side of the shoot-out, for soak runs, tests and benchmarks:
// swipes with varied aim, power and bend on the player's kicks (now and then one meant to miss),
// and a finger that slides the keeper on the computer's kicks, guessing a side before the shot
// and sometimes reading it after. In the level game it takes every kick. It only pushes touches,
// exactly as a finger would.

namespace pitch {
class World;
}

namespace minigames {
void attachShootoutAutopilot(pitch::World& world);
}  // namespace minigames
