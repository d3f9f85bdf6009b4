#pragma once
// The advertising package's menu manager, as little of it as the game asks for: show the menu
// (hide the store panel, show the menu panel, run time again) and start the level game (show
// the loading panel, then `loadDelay` seconds later load `gameScene`). One per scene, found with
// current().

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace kit {

class MenuManager : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<MenuManager>& t);
  pitch::Ref<pitch::GameObject> menuPanel;
  pitch::Ref<pitch::GameObject> storePanel;
  pitch::Ref<pitch::GameObject> loadingPanel;
  float loadDelay = 4;  // seconds of game time
  std::string gameScene = "GamePlay";

  static MenuManager* current();

  void ShowMenu();
  void LoadGamePlay();
  bool loading() const { return loading_; }
  // The delayed end of LoadGamePlay.
  void loadGameScene();

  void awake() override;

 private:
  bool loading_ = false;
};

}  // namespace kit
