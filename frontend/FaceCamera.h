#pragma once
// Keeps its object turned, about the vertical only, toward a camera (the main camera when none is
// set), after the camera has moved in the frame. The menu's kit carousel stands so: its second
// model steps out from right behind the first as the camera orbits, instead of beside it, and
// each figure below keeps its own three-quarter pose.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace frontend {

class FaceCamera : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<FaceCamera>& t);
  pitch::Ref<pitch::Transform> target;  // optional; the main camera's object otherwise

  void start() override { lateUpdate(); }
  void lateUpdate() override;
};

}  // namespace frontend
