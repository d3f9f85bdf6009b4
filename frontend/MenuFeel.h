#pragma once
// The feel of every button under its object: a button pressed by a finger sinks a little and
// the press clicks. One component on a canvas serves all its buttons.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace pitch::ui {
class Button;
}

namespace frontend {

class MenuFeel : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<MenuFeel>& t);
  std::string clickClip = "click";
  float pressedScale = 0.94f;

  void update() override;

 private:
  struct Held {
    pitch::Ref<pitch::ui::Button> button;
    pitch::Vec3 scale;  // what it had before the press
  };
  std::vector<pitch::ui::Button*> buttons_;
  uint64_t foundVersion_ = ~0ull;
  std::vector<Held> held_;
};

}  // namespace frontend
