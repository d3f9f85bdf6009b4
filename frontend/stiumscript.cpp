/*
 * Offers one handler that loads scene 2 directly, with no overlay or delay before the change.
 */
#include "frontend/stiumscript.h"

#include "engine/core/Registry.h"
#include "engine/scene/SceneManager.h"

namespace frontend {

void stiumscript::reflect([[maybe_unused]] pitch::TypeBuilder<stiumscript>& t) {
  t.handler("LoadScene", &stiumscript::LoadScene);
}

void stiumscript::LoadScene() { pitch::SceneManager::loadScene(2); }

}  // namespace frontend
