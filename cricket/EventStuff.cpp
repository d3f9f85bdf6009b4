/*
 * Lets a handler called by name switch the object carrying this component on or off; each sets the
 * state outright and does not toggle it.
 */
#include "cricket/EventStuff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace cricket {

using namespace pitch;

void EventStuff::reflect(TypeBuilder<EventStuff>& t) {
  t.handler("EnableObject", &EventStuff::EnableObject);
  t.handler("DisableObject", &EventStuff::DisableObject);
}

void EventStuff::EnableObject() { gameObject()->setActive(true); }
void EventStuff::DisableObject() { gameObject()->setActive(false); }

}  // namespace cricket
