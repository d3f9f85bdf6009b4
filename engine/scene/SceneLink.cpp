/*
 * Passes each handler's call on to SceneManager, which queues loads for the end of the frame;
 * reflect gives content the handler names it can bind.
 */
#include "engine/scene/SceneLink.h"

#include "engine/core/Registry.h"
#include "engine/scene/SceneManager.h"

namespace pitch {

void SceneLink::Load(std::string scene) { SceneManager::loadScene(scene); }
void SceneLink::LoadIndex(int buildIndex) { SceneManager::loadScene(buildIndex); }
void SceneLink::Reload() { SceneManager::reloadScene(); }

void SceneLink::reflect([[maybe_unused]] TypeBuilder<SceneLink>& t) {
  t.handler("Load", &SceneLink::Load);
  t.handler("LoadIndex", &SceneLink::LoadIndex);
  t.handler("Reload", &SceneLink::Reload);
}

}  // namespace pitch
