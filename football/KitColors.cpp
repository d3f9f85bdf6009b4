/*
 * Recolours the figures of either side from its team's colour list, with separate entries for the
 * keeper.
 */
#include "football/KitColors.h"

#include "engine/core/GameObject.h"
#include "engine/render/FigureBuilder.h"
#include "football/CoreGame.h"

namespace football {

namespace {

enum KitIndex { kShirt = 0, kShorts = 1, kKeeperShirt = 4, kKeeperShorts = 5 };

// A list too short for the index yields white, so an empty kit dresses the side in white instead
// of reading out of range.
pitch::Color kitColor(const std::vector<pitch::Color>& kit, int i) {
  return static_cast<size_t>(i) < kit.size() ? kit[static_cast<size_t>(i)] : pitch::Color::white();
}

void dress(pitch::GameObject* go, pitch::Color shirt, pitch::Color shorts) {
  if (!go) return;
  auto* figure = go->getComponentInChildren<pitch::FigureBuilder>(true);
  // Passes the figure's own skin colour back in, so only the clothes change.
  if (figure) figure->recolor(shirt, shorts, figure->skin);
}

void dressSide(const std::vector<pitch::Ref<pitch::GameObject>>& side, const pitch::Ref<pitch::GameObject>& keeper,
               const std::vector<pitch::Color>& kit) {
  for (const auto& go : side) dress(go.get(), kitColor(kit, kShirt), kitColor(kit, kShorts));
  dress(keeper.get(), kitColor(kit, kKeeperShirt), kitColor(kit, kKeeperShorts));
}

}  // namespace

// The flags are independent, so one side can be redone alone.
void applyKitColors(CoreGame& game, bool local, bool visit) {
  if (local) dressSide(game.players, game.goalkeeper, game.colorsTeamLocal);
  if (visit) dressSide(game.oponents, game.GoalKeeper_Opponent, game.colorsTeamVisit);
}

}  // namespace football
