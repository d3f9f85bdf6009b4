#pragma once
// What the line, goal and area triggers and the restart sequences share.

#include <string_view>

namespace pitch {
class GameObject;
class World;
}  // namespace pitch

namespace football {

class CoreGame;

// The match controller the triggers report to: the CoreGame on the main camera, looked up each
// time a trigger fires (the scene may swap cameras); else the scene's only CoreGame.
CoreGame* mainController(pitch::World& world);

// The side a last toucher counts for in the corner decision: the local keeper ("GoalKeeper")
// counts as "PlayerTeam1" and a keeper tagged "GoalKeeper_Oponent" as "OponentTeam"; every other
// tag is itself, so the computer keeper ("GoalKeeper_Opponent") counts for neither side. The
// object's tag is left as it is.
std::string_view cornerSideOf(const pitch::GameObject* lastToucher);

// A line trigger's treatment of an outfield player without the ball running into it during play:
// sent home and left out of the controlled-player choice for half a second.
void sendRunnerHome(pitch::GameObject* player);

}  // namespace football
