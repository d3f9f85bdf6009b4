/*
 * Sets the cup flag from two handlers and lets a stored age answer skip the question. COnnfirm_Age
 * just writes the key and start reads it, so the answer shows its effect the next time this
 * component starts.
 */
#include "football/Tournament_Manager.h"

#include "engine/core/Registry.h"
#include "engine/services/Settings.h"

namespace football {

void Tournament_Manager::reflect([[maybe_unused]] pitch::TypeBuilder<Tournament_Manager>& t) {
  t.field("Confirmation_Panel", &Tournament_Manager::Confirmation_Panel);
  t.field("loading", &Tournament_Manager::loading);
  t.handler("tournament", &Tournament_Manager::tournament);
  t.handler("simpleGame", &Tournament_Manager::simpleGame);
  t.handler("COnnfirm_Age", &Tournament_Manager::COnnfirm_Age);
}

void Tournament_Manager::start() {
  // Only the key's presence counts, whatever value it holds.
  if (!pitch::Settings::hasKey("AgeConfirm")) return;
  // The two references are checked separately, so a missing panel does not keep the next object
  // hidden.
  if (pitch::GameObject* panel = Confirmation_Panel.get()) panel->setActive(false);
  if (pitch::GameObject* next = loading.get()) next->setActive(true);
}

void Tournament_Manager::COnnfirm_Age() { pitch::Settings::setFloat("AgeConfirm", 1); }

}  // namespace football
