/*
 * Sorts what enters the trigger into a player to send back or a ball to declare dead, and reports
 * the dead ball by writing to the CoreGame record. The controller's update() then waits out the
 * delay and runs the throw-in set-up.
 */
#include "football/Banda_Script.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "football/Ball.h"
#include "football/CoreGame.h"
#include "football/MatchCommon.h"

namespace football {

void Banda_Script::reflect([[maybe_unused]] pitch::TypeBuilder<Banda_Script>& t) {
  t.field("sphere", &Banda_Script::sphere);
  t.field("direction_saque", &Banda_Script::direction_saque);
}

void Banda_Script::start() { sphere = world().findObjectOfType<football::Ball>(); }

void Banda_Script::onTriggerEnter(pitch::Collider* other) {
  if (!other) return;
  CoreGame* game = football::mainController(world());
  // Once the ball has crossed, the state is no longer PLAYING, so a second entry cannot overwrite
  // the recorded spot, toucher or delay.
  if (!game || game->GetState() != CoreGame::InGameState::PLAYING) return;
  pitch::GameObject* go = other->gameObject();
  football::Ball* ball = sphere.get();
  if (go->compareTag("PlayerTeam1") || go->compareTag("OponentTeam")) {
    // The owner is spared: he may follow the ball over the line.
    if (!ball || ball->owner.get() != go) football::sendRunnerHome(go);
  }
  if (go->compareTag("Ball") && ball) {
    ball->owner.reset();
    // Who touched it last is taken now: players still reach the dead ball during the delay.
    game->whoLastTouched = game->lastTouched;
    game->ballOutOfPlay = true;
    game->timeToChangeState = 2;
    game->state = CoreGame::InGameState::SAQUE_BANDA;
    game->postionBanda = ball->transform()->position();
  }
}

}  // namespace football
