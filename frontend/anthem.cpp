/*
 * Leaves the scene by either of two ways, the timer set in start or the skip button, and both load
 * the same scene.
 */
#include "frontend/anthem.h"

#include "engine/core/Registry.h"
#include "engine/scene/SceneManager.h"
#include "kit/Advertising.h"

namespace frontend {

namespace {
constexpr int kWalkOnScene = 3;
}

void anthem::reflect([[maybe_unused]] pitch::TypeBuilder<anthem>& t) {
  t.handler("Skip", &anthem::Skip);
  t.handler("CompleteAnthem", &anthem::CompleteAnthem);
}

void anthem::start() {
  kit::ads::requestBanner();
  // This string must match the handler name registered in reflect.
  invoke("CompleteAnthem", kAnthemSeconds);
}

void anthem::Skip() { pitch::SceneManager::loadScene(kWalkOnScene); }
void anthem::CompleteAnthem() { pitch::SceneManager::loadScene(kWalkOnScene); }

}  // namespace frontend
