/*
 * Adds a small turn about the object's own z axis each frame; at -240 degrees per second a frame
 * of 1/60 s turns it by -4 degrees.
 */
#include "frontend/LoadingSpinner.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace frontend {

void LoadingSpinner::reflect([[maybe_unused]] pitch::TypeBuilder<LoadingSpinner>& t) {
  t.field("degreesPerSecond", &LoadingSpinner::degreesPerSecond);
}

void LoadingSpinner::update() {
  pitch::Transform* t = transform();
  t->setLocalRotation(t->localRotation() *
                      pitch::Quat::euler(0, 0, degreesPerSecond * pitch::Time::unscaledDeltaTime()));
}

}  // namespace frontend
