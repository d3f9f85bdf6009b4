#pragma once
// "Home" on the end panel and the pause menu: back to the main menu a second later, always with
// the clock running again.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace football {

class HomeButtonHUD : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<HomeButtonHUD>& t);
  void OnClick();
  void Nothing() {}

 private:
  pitch::Routine goHome();
};

}  // namespace football
