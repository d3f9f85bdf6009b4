/*
 * Reacts to what enters the trigger while the match is in PLAYING. A runner who does not own the
 * ball is sent home, while the ball itself loses its owner and fills the controller's restart
 * fields. The change to CORNER comes last, once those fields are complete.
 */
#include "football/Corner_Script.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "football/Ball.h"
#include "football/CoreGame.h"
#include "football/MatchCommon.h"

namespace football {

void Corner_Script::reflect([[maybe_unused]] pitch::TypeBuilder<Corner_Script>& t) {
  t.field("downPosition", &Corner_Script::downPosition);
  t.field("upPosition", &Corner_Script::upPosition);
  t.field("area", &Corner_Script::area);
  t.field("punto_saque_puerta", &Corner_Script::punto_saque_puerta);
  t.field("goalKeeper", &Corner_Script::goalKeeper);
  t.field("sphere", &Corner_Script::sphere);
}

void Corner_Script::start() { sphere = world().findObjectOfType<football::Ball>(); }

void Corner_Script::onTriggerEnter(pitch::Collider* other) {
  if (!other) return;
  CoreGame* game = football::mainController(world());
  if (!game || game->GetState() == CoreGame::InGameState::GOAL) return;
  if (game->GetState() != CoreGame::InGameState::PLAYING) return;
  pitch::GameObject* go = other->gameObject();
  football::Ball* ball = sphere.get();
  if (go->compareTag("PlayerTeam1") || go->compareTag("OponentTeam")) {
    // The ball's owner may cross the line with it. With no ball found, a runner who enters is sent
    // home.
    if (!ball || ball->owner.get() != go) football::sendRunnerHome(go);
  }
  if (!go->compareTag("Ball") || !ball) return;
  ball->owner.reset();
  // Who touched it last is taken now: players still reach the dead ball during the delay.
  game->whoLastTouched = game->lastTouched;
  // Goal::onTriggerEnter returns early on this flag, so the dead ball cannot score.
  game->ballOutOfPlay = true;
  game->timeToChangeState = 2;
  game->areaCorner = area;
  game->saque_porteria = punto_saque_puerta;
  game->goalKeeper = goalKeeper;
  game->cornerTrigger = gameObject();
  const pitch::Vec3 b = ball->transform()->position();
  pitch::Transform* down = downPosition.get();
  pitch::Transform* up = upPosition.get();
  // On equal distances the down spot wins. With one spot unset the other is used, and with both
  // unset the source is null.
  if (down && up)
    game->cornerSource =
        pitch::Vec3::distance(down->position(), b) <= pitch::Vec3::distance(up->position(), b) ? down : up;
  else
    game->cornerSource = down ? down : up;
  // Leaving PLAYING also makes further entries return at the state check, so they cannot restart
  // the delay.
  game->state = CoreGame::InGameState::CORNER;
}

}  // namespace football
