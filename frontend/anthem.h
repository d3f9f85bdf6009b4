#pragma once
// The anthem and intro scene: a banner, and on to the walk-on after the anthem (`kAnthemSeconds`) or at
// the skip button.

#include "engine/core/Component.h"

namespace frontend {

class anthem : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<anthem>& t);
  static constexpr float kAnthemSeconds = 69.0f;

  void start() override;
  void Skip();
  void CompleteAnthem();
};

}  // namespace frontend
