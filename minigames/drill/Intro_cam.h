#pragma once
// The intro camera circles its reference object at `Angle` degrees per second of game time.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace minigames::drill {

class Intro_cam : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Intro_cam>& t);
  pitch::Ref<pitch::Transform> REferenceObj;
  float Angle = 10;
  void fixedUpdate() override;
};

}  // namespace minigames::drill
