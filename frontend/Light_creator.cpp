/*
 * Spends a random budget of lights, one per wait, on copies of lightObject. start draws the budget
 * before it launches the routine that uses it up. The routine has no exit: once the budget is 0 it
 * only goes on waiting.
 */
#include "frontend/Light_creator.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace frontend {

void Light_creator::reflect(pitch::TypeBuilder<Light_creator>& t) {
  t.field("totalLIghts", &Light_creator::totalLIghts);
  t.field("lightObject", &Light_creator::lightObject);
  t.field("points", &Light_creator::points);
  t.field("placed", &Light_creator::placed);
}

void Light_creator::start() {
  // The upper bound is exclusive, hence the + 1 that lets 49 be drawn.
  totalLIghts = pitch::random::range(kFewest, kMost + 1);
  startRoutine(placeLights());
}

pitch::Routine Light_creator::placeLights() {
  for (;;) {
    pitch::GameObject* original = lightObject.get();
    if (totalLIghts >= 1 && original && !points.empty()) {
      pitch::GameObject* at =
          points[static_cast<size_t>(pitch::random::range(0, static_cast<int>(points.size())))].get();
      if (at) {
        pitch::GameObject* copy =
            world().instantiate(original, at->transform()->position(), pitch::Quat::euler(0, 90, 0));
        copy->setActive(true);
        ++placed;
      }
      // An empty point costs a light too, so placed can end below the number drawn.
      --totalLIghts;
    }
    co_await pitch::WaitSeconds{pitch::random::range(0.5f, 1.5f)};
  }
}

}  // namespace frontend
