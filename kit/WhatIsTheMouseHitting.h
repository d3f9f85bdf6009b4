#pragma once
// A debugging aid: at each press of the first mouse button (the first finger on a touch screen)
// it casts a ray from its camera, or the main camera when none is set, through the pointer and
// logs "Mouse ray hits " and the name of each collider the ray passes through, nearest first.

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"

namespace pitch {
class Camera;
}

namespace kit {

class WhatIsTheMouseHitting : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<WhatIsTheMouseHitting>& t);
  pitch::Ref<pitch::Camera> camera;
  void update() override;

 private:
  std::vector<pitch::RaycastHit> hits_;
};

}  // namespace kit
