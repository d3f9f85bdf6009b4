/*
 * Swaps two panels when a collider tagged "playercome" enters the volume. Later arrivals repeat
 * the same swap, and a panel that is not set is skipped without affecting the other.
 */
#include "minigames/drill/playercomeeee.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

namespace minigames::drill {

void playercomeeee::reflect(pitch::TypeBuilder<playercomeeee>& t) {
  t.field("panelopen", &playercomeeee::panelopen);
  t.field("panelopen2", &playercomeeee::panelopen2);
}

void playercomeeee::onTriggerEnter(pitch::Collider* other) {
  if (!other || !other->gameObject()->compareTag("playercome")) return;
  if (pitch::GameObject* p = panelopen.get()) p->setActive(true);
  if (pitch::GameObject* p = panelopen2.get()) p->setActive(false);
}

}  // namespace minigames::drill
