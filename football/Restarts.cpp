/*
 * Lookups and one player action for restarts, each built to accept missing objects: a camera
 * without a CoreGame falls through to the scene-wide search, and a null toucher yields an empty
 * side.
 */
#include "football/Restarts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "football/CoreGame.h"
#include "football/Player.h"

namespace football {

CoreGame* mainController(pitch::World& world) {
  if (pitch::GameObject* camera = world.findWithTag("MainCamera"))
    if (auto* game = camera->getComponent<CoreGame>()) return game;
  return world.findObjectOfType<CoreGame>();
}

std::string_view cornerSideOf(const pitch::GameObject* lastToucher) {
  if (!lastToucher) return {};
  if (lastToucher->compareTag("GoalKeeper")) return "PlayerTeam1";
  if (lastToucher->compareTag("GoalKeeper_Oponent")) return "OponentTeam";
  // This views the object's own tag, so use it before the object goes away.
  return lastToucher->tag;
}

void sendRunnerHome(pitch::GameObject* player) {
  Player* p = player ? player->getComponent<Player>() : nullptr;
  if (!p) return;
  p->temporallyUnselectable = true;
  p->timeToBeSelectable = 0.5f;
  p->state = Player::Player_State::GO_ORIGIN;
}

}  // namespace football
