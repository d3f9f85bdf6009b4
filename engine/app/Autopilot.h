#pragma once
// Unattended play for tests, soak runs and benchmarks. A game module registers, per scene, a
// function that attaches its autopilot to the freshly loaded scene; the autopilot then plays
// through the same input path a finger uses. The game itself never needs one.

#include <functional>
#include <string>
#include <string_view>

namespace pitch {

class World;

using AutopilotAttach = std::function<void(World&)>;

// Returns true so it can initialise a static in the registering file.
bool registerAutopilot(std::string scene, AutopilotAttach attach);
// Attaches the autopilot registered for that scene, if any; false when there is none.
bool attachAutopilot(World& world, std::string_view scene);

}  // namespace pitch
