#include "football/campositionsetting.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "football/GoalKeeperr.h"
#include "football/Player.h"

#if __has_include("minigames/my_camera_follow.h")
#include "minigames/my_camera_follow.h"
#define PITCH_HAVE_MY_CAMERA_FOLLOW 1
#endif

PITCH_REGISTER(campositionsetting) { t.field("keeper", &campositionsetting::keeper); }

void campositionsetting::start() {
#ifdef PITCH_HAVE_MY_CAMERA_FOLLOW
  my_camera_follow::corner = false;
#endif
}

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
