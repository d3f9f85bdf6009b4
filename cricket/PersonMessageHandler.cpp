/*
 * Forwards two named animation messages to the controller's static functions, so the figures hold
 * no reference to it; the strings must match the messages sent.
 */
#include "cricket/PersonMessageHandler.h"

#include "cricket/GameManager1.h"
#include "engine/core/Registry.h"

namespace cricket {

using namespace pitch;

void PersonMessageHandler::reflect(TypeBuilder<PersonMessageHandler>& t) {
  t.handler("PitchNow", &PersonMessageHandler::PitchNow);
  t.handler("HitNow", &PersonMessageHandler::HitNow);
}

void PersonMessageHandler::PitchNow() { GameManager1::PitchNow(); }
void PersonMessageHandler::HitNow() { GameManager1::HitNow(); }

}  // namespace cricket
