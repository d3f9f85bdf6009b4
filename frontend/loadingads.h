#pragma once
// The loading overlay shown over the menu when it opens: about three seconds with an
// advertisement request in the middle, then it hides itself and the menu music starts.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace frontend {

class loadingads : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<loadingads>& t);
  pitch::Ref<pitch::GameObject> sound;

  void start() override;
  void showInter();

 private:
  pitch::Routine overlay();
};

}  // namespace frontend
