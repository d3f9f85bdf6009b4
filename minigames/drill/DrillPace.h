#pragma once
// The drill's fast-forward: one button runs the shooter at five times the pace and back. The
// shooter sets the time scale every frame from its own `scaleTime`, so that is what changes; the
// pause menu's object is told too ("Increasetime", "Normalime"), as the pause menu of every play
// scene handles the game's speed.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pitch::ui {
class Text;
}

namespace minigames::drill {

class ShootTest;

class DrillPace : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<DrillPace>& t);
  static constexpr float kFast = 5;
  pitch::Ref<ShootTest> drill;
  pitch::Ref<pitch::GameObject> pauseMenu;
  pitch::Ref<pitch::ui::Text> label;  // says what a press will do: "×5" or "×1"

  bool fast() const { return fast_; }
  void Toggle();

  void start() override;

 private:
  void show();
  bool fast_ = false;
};

}  // namespace minigames::drill
