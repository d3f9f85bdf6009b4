#include "football/MatchCommon.h"
#include "football/Player.h"

namespace football {

// Ahead means a positive forward coordinate in the player's own frame; distance and side offset
// do not matter.
bool Player::SomeoneInFront(const std::vector<pitch::Ref<pitch::GameObject>>& team_players) const {
  const pitch::Transform* t = transform();
  for (const auto& go : team_players)
    if (go && football::localPoint(t, go->transform()->position()).z > 0) return true;
  return false;
}

}  // namespace football
