/*
 * Gives the match ball to an entering "PlayerTeam1" object by writing through the possessor
 * reference, provided the ball currently has an owner from outside that team.
 */
#include "minigames/drill/mypas.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "kit/MatchBall.h"

namespace minigames::drill {

void mypas::reflect(pitch::TypeBuilder<mypas>& t) { t.field("ball", &mypas::ball); }

void mypas::onTriggerEnter(pitch::Collider* other) {
  if (!other || !other->gameObject()->compareTag("PlayerTeam1")) return;
  kit::MatchBall* b = kit::MatchBall::on(ball.get());
  // An object without a match ball ends the hand-over here.
  if (!b) return;
  pitch::GameObject* owner = b->possessor().get();
  if (!owner || owner->compareTag("PlayerTeam1")) return;
  b->possessor() = other->gameObject();
}

}  // namespace minigames::drill
