#pragma once
// The cricket scene's MENU button. Before an innings it leaves for the main menu at once; while
// an innings is being played it opens the pause menu instead, whose Home is the way out, so one
// press never throws an innings away.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cricket {

class InningsMenuButton : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<InningsMenuButton>& t);
  pitch::Ref<pitch::GameObject> pauseMenu;  // told "pause"
  pitch::Ref<pitch::GameObject> leave;      // told "Menu"

  void OnClick();
};

}  // namespace cricket
