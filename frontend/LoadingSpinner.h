#pragma once
// Turns its object about the screen's axis, on real time, so a loading overlay shows it is alive
// even while the game is paused.

#include "engine/core/Component.h"

namespace frontend {

class LoadingSpinner : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<LoadingSpinner>& t);
  float degreesPerSecond = -240;
  void update() override;
};

}  // namespace frontend
