#pragma once
// Unattended play of the user's side of a match, for soak runs, tests and benchmarks; the game
// itself never needs it.

namespace pitch {
class World;
}

namespace football {

// How the unattended user plays. `Autopilot` plays as well as it can; the two others play as
// people new to the game do, to measure the match they meet:
//   Newcomer  holds the stick toward the computer's goal and taps shoot every 1.5 s;
//   Casual    runs at the ball, dribbles toward goal, passes when a computer player stands in
//             his way, shoots inside the box and tackles a computer carrier beside him.
// All three kick off and take the user's throw-ins and corners with the pass button.
enum class AutopilotStyle { Autopilot, Casual, Newcomer };

// The style of the autopilots attached from now on (class-wide; a process reset makes it
// `Autopilot` again).
void setMatchAutopilotStyle(AutopilotStyle style);
AutopilotStyle matchAutopilotStyle();

// Adds the autopilot to a freshly loaded match scene.
void attachMatchAutopilot(pitch::World& world);

}  // namespace football
