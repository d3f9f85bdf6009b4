/*
 * Shows the capsule when a "Ball" collider enters and schedules its hiding through a delayed call
 * by name.
 */
#include "minigames/drill/net_Effect.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

namespace minigames::drill {

void net_Effect::reflect(pitch::TypeBuilder<net_Effect>& t) {
  t.field("myCapsule", &net_Effect::myCapsule);
  // invoke() refers to this handler by its string, so both spellings must stay the same.
  t.handler("disableCapsule", &net_Effect::disableCapsule);
}

void net_Effect::disableCapsule() {
  if (pitch::GameObject* c = myCapsule.get()) c->setActive(false);
}

void net_Effect::onTriggerEnter(pitch::Collider* other) {
  if (!other || !other->gameObject()->compareTag("Ball")) return;
  if (pitch::GameObject* c = myCapsule.get()) c->setActive(true);
  invoke("disableCapsule", kShown);
}

}  // namespace minigames::drill
