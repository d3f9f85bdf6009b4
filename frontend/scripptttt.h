#pragma once
// The cricket scene's way back to the menu (after two seconds of the loading overlay) and a
// five-second batting animation of the batsman model.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace frontend {

class scripptttt : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<scripptttt>& t);
  pitch::Ref<pitch::GameObject> Batsmen;
  pitch::Ref<pitch::GameObject> Loading;

  void Menu();
  void ToMenu();
  void Animation6();
  void Animation6Off();

 private:
  void animate(bool on);
};

}  // namespace frontend
