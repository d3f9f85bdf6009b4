#pragma once
// A button that starts the current scene again.

#include "engine/core/Component.h"

namespace frontend {

class Reload : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<Reload>& t);
  void ReloadScene();
};

}  // namespace frontend
