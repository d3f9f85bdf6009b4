#pragma once
// A button that goes to the anthem and intro scene.

#include "engine/core/Component.h"

namespace frontend {

class stiumscript : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<stiumscript>& t);
  void LoadScene();
};

}  // namespace frontend
