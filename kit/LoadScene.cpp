/*
 * Gives each lifecycle callback a chance to start one scene load, which happens only in the
 * callback that `when` selects, while a bound handler can load by name at will.
 */
#include "kit/LoadScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace kit {

void LoadScene::reflect([[maybe_unused]] pitch::TypeBuilder<LoadScene>& t) {
  t.field("when", &LoadScene::when);
  t.field("loadName", &LoadScene::loadName);
  t.field("loadIndex", &LoadScene::loadIndex);
  t.field("asynchronous", &LoadScene::asynchronous);
  t.handler("LoadSceneName", &LoadScene::LoadSceneName);
}

// A non-negative index takes precedence over the name. `fired_` keeps repeated update calls from
// loading twice.
void LoadScene::fire(Timestyle moment) {
  if (fired_ || when != moment || !hasTarget()) return;
  fired_ = true;
  world().destroy(this);
  if (loadIndex >= 0)
    pitch::SceneManager::loadScene(loadIndex);
  else
    pitch::SceneManager::loadScene(loadName);
}

void LoadScene::awake() { fire(Timestyle::OnCreate); }
void LoadScene::start() { fire(Timestyle::OnStart); }
void LoadScene::update() { fire(Timestyle::OnFirstUpdate); }
void LoadScene::lateUpdate() { fire(Timestyle::AfterFirstUpdate); }

// Ignores `when` and `fired_`, so a button can use it repeatedly.
void LoadScene::LoadSceneName(std::string sceneName) { pitch::SceneManager::loadScene(sceneName); }

}  // namespace kit
