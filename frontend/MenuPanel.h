#pragma once
// A menu panel that arrives with a short transition each time it is shown: it pops up from
// slightly smaller, slides in from below or from the side, or fades in. Transitions run on real
// time, so they play while the game is paused too. Show and Hide are there for buttons.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace pitch::ui {
class Graphic;
}

namespace frontend {

class MenuPanel : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<MenuPanel>& t);
  enum class Style : int32_t { Pop = 0, SlideUp = 1, SlideLeft = 2, Fade = 3 };
  Style style = Style::Pop;
  float duration = 0.22f;  // seconds
  float distance = 80;     // canvas units a slide starts away from its place

  void onEnable() override;
  void onDisable() override;
  void update() override;

  void Show();
  void Hide();
  void Toggle();

  bool animating() const { return animating_; }

 private:
  void apply(float t);
  void finish();
  bool animating_ = false;
  bool captured_ = false;
  float elapsed_ = 0;
  pitch::Vec3 baseScale_;
  pitch::Vec2 basePosition_;
  struct Faded {
    pitch::Ref<pitch::ui::Graphic> graphic;
    float alpha;
  };
  std::vector<Faded> faded_;
};

}  // namespace frontend
