#pragma once
// The seven national teams the team pickers offer, in picker order, and the cup path's opponent
// for each stage. Team names are the identifiers throughout: shield sprites are named after them,
// team files are "Teams/" + name, and the settings store holds them under "Local" and "Visit".

#include <array>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace football::teams {

inline constexpr int kCount = 7;
inline constexpr std::array<std::string_view, kCount> kNames = {"France", "England", "Brazil", "Argentina",
                                                                "Italy",  "EEUU",    "Germany"};
// Position of a team in the list, or -1.
int positionOf(std::string_view team);
// The log line written when a picker chooses the team (" France is country "), or empty.
std::string_view chosenLine(std::string_view team);

// The opponent of a cup stage for a player whose own team is `local`: the team at the stage's
// position (1 England ... 6 Germany), an index outside the stages counting as the nearest one.
// When that is the player's own team the opponent is France, the one team no stage draws, so a
// cup match never puts one team on both sides.
std::string_view stageOpponent(int stageIndex, std::string_view local);

// The sprite of a list named like the team; null when there is none.
pitch::SpritePtr shieldNamed(const std::vector<pitch::SpritePtr>& shields, std::string_view team);

}  // namespace football::teams
