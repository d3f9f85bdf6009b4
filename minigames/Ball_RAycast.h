#pragma once
// On the physical ball: looks straight ahead (world forward) every frame. The keeper's body
// within 2 units ahead takes the keeper's slide away (the ball is coming at him); one of the
// height zones behind the keeper ("endup", "endmiddle", "endlow") within `distance` sets the
// matching animator boolean and slides the keeper 0.1 s later. The rays see only the layers in
// `layers` (the zones' and the keeper's), not the ball itself or the other trigger volumes.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace minigames {

class Ball_RAycast : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Ball_RAycast>& t);
  float distance = 6;
  pitch::Ref<pitch::GameObject> playerkeeper;
  int layers = (1 << 8) | (1 << 9);

  void Dojump();
  void update() override;
};

}  // namespace minigames
