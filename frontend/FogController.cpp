/*
 * Copies its fields into the engine's render settings once, at start. Changing a field later has
 * no effect until start runs again, and the values stay in place until something else writes them.
 */
#include "frontend/FogController.h"

#include "engine/core/Registry.h"

namespace frontend {

void FogController::reflect(pitch::TypeBuilder<FogController>& t) {
  t.field("isFogActive", &FogController::isFogActive);
  t.field("fogColor", &FogController::fogColor);
  t.field("fogMode", &FogController::fogMode);
  t.field("fogStartDistance", &FogController::fogStartDistance);
  t.field("fogEndDistance", &FogController::fogEndDistance);
}

void FogController::start() {
  pitch::RenderSettings& s = pitch::RenderSettings::get();
  s.fog = isFogActive;
  s.fogColor = fogColor;
  s.fogMode = fogMode;
  s.fogStartDistance = fogStartDistance;
  s.fogEndDistance = fogEndDistance;
}

}  // namespace frontend
