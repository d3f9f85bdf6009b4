#pragma once
// Spins a shop preview: turns its object by `v` every physics step while enabled, so only the
// ball the player has picked turns (Ball_selection switches the others off).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace frontend {

class ObjectRotation : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<ObjectRotation>& t);
  pitch::Vec3 v{0, 2, 0};  // degrees about x, y and z per physics step

  void fixedUpdate() override;
};

}  // namespace frontend
