#pragma once
// Circles the camera round its target, `rotationangle` degrees every frame (the menu's slow
// orbit of the stadium).

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace frontend {

class cameramovement : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<cameramovement>& t);
  pitch::Ref<pitch::Transform> target;
  float rotationangle = 0.05f;
  void update() override;
};

}  // namespace frontend
