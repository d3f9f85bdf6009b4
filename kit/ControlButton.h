#pragma once
// A named control that presses an on-screen button: the pad's Start and the Escape key press the
// match's pause button (kit/CustomInput.h's "Game/Pause"). With `pressOnPadLost`, a game
// controller pulled out while the game runs (time scale above 0) presses it too, so a match whose
// pad dropped waits in its pause menu instead of playing on without its player.
//
// The button is the ui::Button on this object; it is pressed as a finger would press it, so a
// button that is not interactable (or not active) is not pressed. A press that a menu's focus took
// this frame (Escape leaving the pause menu through its back button) is left to the menu.

#include "engine/core/Component.h"
#include "kit/CustomInput.h"

namespace kit {

class ControlButton : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<ControlButton>& t);
  ControlLink control;
  bool pressOnPadLost = false;

  void update() override;
};

}  // namespace kit
