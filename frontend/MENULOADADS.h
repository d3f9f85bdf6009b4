#pragma once
// Asks for the pause/complete interstitial when its scene starts, and again 0.3 s later.

#include "engine/core/Component.h"

namespace frontend {

class MENULOADADS : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<MENULOADADS>& t);
  void start() override;
  void secondInterstitial();
};

}  // namespace frontend
