#pragma once
// A pointer that keeps facing its target, every frame.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace minigames::drill {

class Goal_point_Arrow : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Goal_point_Arrow>& t);
  pitch::Ref<pitch::GameObject> target;
  void update() override;
};

}  // namespace minigames::drill
