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

// How its kicks are aimed. Autopilot: anywhere in the goal mouth, at any power, bent or not.
// Newcomer: as a first-time player swipes, mostly up the middle at middling power, never bent,
// now and then wide or high. Straight: one slow straight swipe at the middle, every time.
enum class ShotStyle { Autopilot, Newcomer, Straight };
// The style of the autopilots attached from now on (a process reset makes it Autopilot again).
void setShootoutAutopilotStyle(ShotStyle style);
ShotStyle shootoutAutopilotStyle();

void attachShootoutAutopilot(pitch::World& world);
}  // namespace minigames
