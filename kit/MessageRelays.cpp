/*
 * Binds the relays' events to their content names. The raising happens in the header's engine
 * hooks, which pass the relay itself first, so one listener can serve several objects and tell
 * them apart.
 */
#include "kit/MessageRelays.h"

#include "engine/core/Registry.h"

namespace kit {

using namespace pitch;

void ColliderMessageRelay::reflect(TypeBuilder<ColliderMessageRelay>& t) {
  t.field("onCollisionStay", &ColliderMessageRelay::collisionStay);
  t.field("onCollisionExit", &ColliderMessageRelay::collisionExit);
  t.field("onCollisionEnter", &ColliderMessageRelay::collisionEnter);
  t.field("onTriggerStay", &ColliderMessageRelay::triggerStay);
  t.field("onTriggerExit", &ColliderMessageRelay::triggerExit);
  t.field("onTriggerEnter", &ColliderMessageRelay::triggerEnter);
}

void LifecycleMessageRelay::reflect(TypeBuilder<LifecycleMessageRelay>& t) {
  t.field("onDisable", &LifecycleMessageRelay::disabled);
}

}  // namespace kit
