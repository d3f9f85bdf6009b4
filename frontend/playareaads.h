#pragma once
// Keeps the screen awake and asks for a banner when its scene starts.

#include "engine/core/Component.h"

namespace frontend {

class playareaads : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<playareaads>& t);
  void start() override;
};

}  // namespace frontend
