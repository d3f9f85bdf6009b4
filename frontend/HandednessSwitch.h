#pragma once
// The left-handed layout's switch on the match settings: a button whose label says whether the
// layout is on ("Left-handed: ON"); a press turns it over, and the choice is kept
// (kit/Handedness.h). The label follows the language.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pitch::ui {
class Text;
}

namespace frontend {

class HandednessSwitch : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<HandednessSwitch>& t);
  pitch::Ref<pitch::ui::Text> label;

  void Toggle();
  void start() override { Show(); }
  void lateUpdate() override;

 private:
  void Show();
  int language_ = -1;
  bool shownOn_ = false;
};

}  // namespace frontend
