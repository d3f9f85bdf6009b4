/*
 * Shows the menu and starts the game scene after a delay. Each menu records itself on waking in
 * storage that belongs to the current run, where current() finds it. LoadGamePlay shows the
 * loading panel and schedules loadGameScene, which does the actual load and can also be called
 * directly to skip the wait.
 */
#include "kit/MenuManager.h"

#include "engine/core/Registry.h"
#include "engine/core/Run.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace kit {

namespace {
// The menu of the run's scene: the last one awake.
struct Current {
  pitch::Ref<MenuManager> menu;
};
pitch::Ref<MenuManager>& currentMenu() { return pitch::Run::current().get<Current>().menu; }

// A panel that is not set is skipped, so content may leave any of them out.
void show(const pitch::Ref<pitch::GameObject>& object, bool visible) {
  if (pitch::GameObject* go = object.get()) go->setActive(visible);
}
}  // namespace

void MenuManager::reflect(pitch::TypeBuilder<MenuManager>& t) {
  t.field("menuPanel", &MenuManager::menuPanel);
  t.field("storePanel", &MenuManager::storePanel);
  t.field("loadingPanel", &MenuManager::loadingPanel);
  t.field("loadDelay", &MenuManager::loadDelay);
  t.field("gameScene", &MenuManager::gameScene);
  t.handler("ShowMenu", &MenuManager::ShowMenu);
  t.handler("LoadGamePlay", &MenuManager::LoadGamePlay);
  t.handler("loadGameScene", &MenuManager::loadGameScene);
}

MenuManager* MenuManager::current() { return currentMenu().get(); }

void MenuManager::awake() { currentMenu() = this; }

void MenuManager::ShowMenu() {
  show(storePanel, false);
  show(menuPanel, true);
  pitch::Time::setTimeScale(1);
}

void MenuManager::LoadGamePlay() {
  // A second press while the load waits starts nothing new.
  if (loading_) return;
  loading_ = true;
  show(loadingPanel, true);
  // The method is named by a string the compiler does not check, so a rename must change it here
  // too.
  invoke("loadGameScene", loadDelay);
}

}  // namespace kit

namespace kit {
void MenuManager::loadGameScene() { pitch::SceneManager::loadScene(gameScene); }
}  // namespace kit
