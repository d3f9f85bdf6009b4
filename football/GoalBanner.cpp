/*
 * Shows and hides the goal banner by watching the match state each frame. lateUpdate compares what
 * the state calls for with what is already on screen and acts only on a change, so the scorer and
 * team are read once per showing. start has to find the controller first.
 */
#include "football/GoalBanner.h"

#include <string>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "football/CoreGame.h"
#include "football/GoalKeeperr.h"
#include "football/MatchCommon.h"
#include "football/Player.h"
#include "football/TeamBadge.h"

namespace football {

using S = CoreGame::InGameState;

// The Player or GoalKeeperr name is preferred and the object's own name is the fallback. The tag
// decides an own goal: a scorer tagged OponentTeam with localScored true gets the suffix. A null
// scorer gives an empty line.
std::string GoalBanner::scorerLine(const pitch::GameObject* scorer, bool localScored) {
  if (!scorer) return {};
  std::string name;
  if (const auto* p = scorer->getComponent<Player>()) name = p->Name;
  if (const auto* k = scorer->getComponent<GoalKeeperr>()) name = k->Name;
  if (name.empty()) name = scorer->name;
  const bool localPlayer = scorer->compareTag("PlayerTeam1") || scorer->compareTag("GoalKeeper");
  const bool visitPlayer = scorer->compareTag("OponentTeam") || scorer->compareTag("GoalKeeper_Opponent");
  const bool ownGoal = (localScored && visitPlayer) || (!localScored && localPlayer);
  return ownGoal ? name + " (own goal)" : name;
}

void GoalBanner::start() {
  core_ = world().findObjectOfType<CoreGame>();
  if (banner) banner->setActive(false);
}

void GoalBanner::lateUpdate() {
  CoreGame* game = core_.get();
  if (!game || !banner) return;
  const S s = game->GetState();
  // A scored flag is needed too, because Goal enters PRE_GOAL even when it credits nobody.
  const bool show = (s == S::PRE_GOAL || s == S::GOAL) && (game->scoredbylocal || game->scoredbyvisiting);
  if (show == shown_) return;
  shown_ = show;
  if (show) {
    football::setText(scorerLabel.get(), scorerLine(game->scorer.get(), game->scoredbylocal));
    TeamBadge::show(shield.get(), teamLabel.get(), TeamBadge::teamOf(game->scoredbylocal));
  }
  banner->setActive(show);
}

void GoalBanner::reflect([[maybe_unused]] pitch::TypeBuilder<GoalBanner>& t) {
  t.field("banner", &GoalBanner::banner);
  t.field("scorerLabel", &GoalBanner::scorerLabel);
  t.field("shield", &GoalBanner::shield);
  t.field("teamLabel", &GoalBanner::teamLabel);
}

}  // namespace football
