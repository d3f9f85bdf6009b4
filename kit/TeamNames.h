#pragma once
// What a player reads for a team. Team ids ("EEUU", "Germany") are what the settings store holds,
// what screens compare and what names the team files; a screen shows the text table's "team." +
// id entry instead ("USA", "Alemania"), and a scoreboard its "team.short." + id entry ("GER",
// "ALE"). An id the table does not know shows as it stands (or as the team file's short name).

#include <string>
#include <string_view>

namespace kit {

std::string teamName(std::string_view id);
// `fileShort` is the team file's own short name, shown when the table has none.
std::string teamShortName(std::string_view id, std::string_view fileShort);

}  // namespace kit
