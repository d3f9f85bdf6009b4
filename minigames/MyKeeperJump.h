#pragma once
// The computer keeper's sideways slide on the player's kicks: once a target is set (by the slide
// hook, from the kit keeper's read of the shot), every physics step closes `rate` of the gap to
// 1.2 times the target's x, so the keeper slides a little past the ball's line.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace minigames {

class MyKeeperJump : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<MyKeeperJump>& t);
  pitch::Ref<pitch::Transform> target;
  pitch::Vec3 oldPos;
  float rate = 0.1f;
  float t = 0;

  // The slide hook of the kit keeper: points the keeper's slide, if it has one, at the keeper's
  // ball-target point.
  static void slideHook(pitch::GameObject* keeper);

  void fixedUpdate() override;
};

}  // namespace minigames
