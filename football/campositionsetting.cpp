/*
 * Turns trigger entries into state changes. The volume's tag picks the rule, and then either the
 * player who came in or the keeper set on the volume is sent to its origin state.
 */
#include "football/campositionsetting.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "football/GoalKeeperr.h"
#include "football/Player.h"
#include "kit/FollowCamera.h"

namespace football {

void campositionsetting::reflect([[maybe_unused]] pitch::TypeBuilder<campositionsetting>& t) {
  t.field("keeper", &campositionsetting::keeper);
}

// The flag belongs to the camera class, not to one camera, so a value set earlier could carry over
// without this reset.
void campositionsetting::start() { kit::FollowCamera::corner = false; }

void campositionsetting::onTriggerEnter(pitch::Collider* other) {
  if (!other) return;
  pitch::GameObject* go = other->gameObject();
  if (compareTag("boundry")) {
    if (auto* p = go->getComponent<Player>()) p->SetState(Player::Player_State::GO_ORIGIN);
  } else if (compareTag("rit")) {
    if (!go->compareTag("Ball") || !keeper) return;
    if (auto* k = keeper->getComponent<GoalKeeperr>()) k->SetState(GoalKeeperr::GoalKeeper_State::GO_ORIGIN_GOALKEEPER);
  }
}

}  // namespace football
