/*
 * Offers one handler, oNclick, which asks the scene manager to load the PlayerEntry scene.
 */
#include "frontend/COMMMMM.h"

#include "engine/core/Registry.h"
#include "engine/scene/SceneManager.h"

namespace frontend {

void COMMMMM::reflect([[maybe_unused]] pitch::TypeBuilder<COMMMMM>& t) { t.handler("oNclick", &COMMMMM::oNclick); }

void COMMMMM::oNclick() { pitch::SceneManager::loadScene("PlayerEntry"); }

}  // namespace frontend
