#pragma once
// A button that goes to the walk-on scene.

#include "engine/core/Component.h"

namespace frontend {

class COMMMMM : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<COMMMMM>& t);
  void oNclick();
};

}  // namespace frontend
