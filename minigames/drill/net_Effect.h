#pragma once
// A flash in the goal: the ball entering the volume shows `myCapsule` for one second.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace minigames::drill {

class net_Effect : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<net_Effect>& t);
  static constexpr float kShown = 1;
  pitch::Ref<pitch::GameObject> myCapsule;
  void disableCapsule();
  void onTriggerEnter(pitch::Collider* other) override;
};

}  // namespace minigames::drill
