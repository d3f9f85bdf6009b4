#pragma once
// The age screen shown before the menu: a slider chooses the age, the label shows it, and the
// continue button works only for an age above `kYoungest`. Beside that rule, a line (`tooYoung`) says who may
// play for as long as the button is locked, so a locked button is never a silent one.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pitch::ui {
class Slider;
class Text;
}  // namespace pitch::ui

namespace frontend {

class AgeSetting : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<AgeSetting>& t);
  pitch::Ref<pitch::ui::Slider> sli;
  pitch::Ref<pitch::ui::Text> txt;
  pitch::Ref<pitch::GameObject> btn;
  pitch::Ref<pitch::GameObject> tooYoung;  // optional: shown while the age is 8 or less

  static constexpr float kYoungest = 8;  // the continue button needs more than this

  void start() override;
  void ChangeSlider();
  void loadNext();
  void PrivacyPolicy();
};

}  // namespace frontend
