/*
 * Looks up teams by name or by cup stage in one fixed list, whose order also decides the log lines
 * and the stage opponents.
 */
#include "football/TeamList.h"

#include <algorithm>

#include "kit/CupPath.h"

namespace football::teams {

int positionOf(std::string_view team) {
  for (int i = 0; i < kCount; ++i)
    if (kNames[static_cast<size_t>(i)] == team) return i;
  return -1;
}

std::string_view chosenLine(std::string_view team) {
  // Must stay in the order of kNames, because the position found there indexes this table.
  static constexpr std::array<std::string_view, kCount> lines = {
      " France is country ", " ENgland is country ", " Brazil is country ", " Argentina is country ",
      " Italy is country ",  " EEUU is country ",    " Germany is country "};
  const int i = positionOf(team);
  return i < 0 ? std::string_view{} : lines[static_cast<size_t>(i)];
}

std::string_view stageOpponent(int stageIndex, std::string_view local) {
  // Keeps the index inside the stages: 9 becomes 6, Germany, and 0 becomes 1, England.
  const int stage = std::clamp(stageIndex, kit::CupPath::kFirstStage, kit::CupPath::kFinalStage);
  const std::string_view team = kNames[static_cast<size_t>(stage)];
  return team == local ? kNames[0] : team;
}

pitch::SpritePtr shieldNamed(const std::vector<pitch::SpritePtr>& shields, std::string_view team) {
  // Empty entries are skipped, and the first sprite with the name wins.
  for (const pitch::SpritePtr& s : shields)
    if (s && s->name == team) return s;
  return nullptr;
}

}  // namespace football::teams
