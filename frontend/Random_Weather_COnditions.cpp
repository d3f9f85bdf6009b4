/*
 * Draws one weather at random and activates its object. The others are not switched off, so they
 * need to be inactive in the scene already.
 */
#include "frontend/Random_Weather_COnditions.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"

namespace frontend {

void Random_Weather_COnditions::reflect(pitch::TypeBuilder<Random_Weather_COnditions>& t) {
  t.field("weathers", &Random_Weather_COnditions::weathers);
  t.field("chosen", &Random_Weather_COnditions::chosen);
}

void Random_Weather_COnditions::start() {
  // With nothing to choose from, chosen keeps its -1.
  if (weathers.empty()) return;
  chosen = pitch::random::range(0, static_cast<int>(weathers.size()));
  if (pitch::GameObject* w = weathers[static_cast<size_t>(chosen)].get()) w->setActive(true);
}

}  // namespace frontend
