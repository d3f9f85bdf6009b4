#include "frontend/Reload.h"

#include "engine/core/Registry.h"
#include "engine/scene/SceneManager.h"

namespace frontend {

void Reload::reflect([[maybe_unused]] pitch::TypeBuilder<Reload>& t) { t.handler("ReloadScene", &Reload::ReloadScene); }

void Reload::ReloadScene() {
  // By build index, as the scene list numbers it; a scene outside the list reloads by name.
  const int index = pitch::SceneManager::activeSceneBuildIndex();
  if (index >= 0)
    pitch::SceneManager::loadScene(index);
  else
    pitch::SceneManager::reloadScene();
}

}  // namespace frontend
