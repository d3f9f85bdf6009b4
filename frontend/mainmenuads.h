#pragma once
// Asks for the pause/complete interstitial when its scene starts.

#include "engine/core/Component.h"

namespace frontend {

class mainmenuads : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<mainmenuads>& t);
  void start() override;
};

}  // namespace frontend
