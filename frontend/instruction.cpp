/*
 * Keeps one settings flag that start reads and INs writes.
 */
#include "frontend/instruction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/services/Settings.h"

namespace frontend {

namespace {
constexpr const char* kKey = "instrruction";
}

void instruction::reflect([[maybe_unused]] pitch::TypeBuilder<instruction>& t) { t.handler("INs", &instruction::INs); }

void instruction::start() {
  if (pitch::Settings::getInt(kKey) == 1) gameObject()->setActive(false);
}

// Only stores the flag; the panel is hidden by start the next time it runs.
void instruction::INs() { pitch::Settings::setInt(kKey, 1); }

}  // namespace frontend
