#include "football/MatchCommon.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "football/CoreGame.h"
#include "football/Player.h"

namespace football {

using namespace pitch;

void faceHorizontally(Transform* t, Vec3 point) {
  Vec3 d = point - t->position();
  d.y = 0;
  if (d.sqrMagnitude() < 1e-10f) return;
  t->setRotation(Quat::lookRotation(d));
}

void setKinematic(Rigidbody* body, bool kinematic) {
  if (body) body->isKinematic = kinematic;
}

void setText(GameObject* go, std::string_view text) {
  if (!go) return;
  if (auto* label = go->getComponent<ui::Text>()) {
    if (label->text != text) label->text.assign(text);
  }
}

CoreGame* mainController(pitch::World& world) {
  if (pitch::GameObject* camera = world.findWithTag("MainCamera"))
    if (auto* game = camera->getComponent<CoreGame>()) return game;
  return world.findObjectOfType<CoreGame>();
}

std::string_view cornerSideOf(const pitch::GameObject* lastToucher) {
  if (!lastToucher) return {};
  if (lastToucher->compareTag("GoalKeeper")) return "PlayerTeam1";
  if (lastToucher->compareTag("GoalKeeper_Oponent")) return "OponentTeam";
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
