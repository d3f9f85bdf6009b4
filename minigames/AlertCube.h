#pragma once
// Trigger volumes in front of the goal, told apart by name: the ball entering "alertCube" sets
// the keeper's animator "newJump" and slides the keeper 0.2 s later; entering "normalcube" (a
// shot at the keeper) takes the slide away.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace minigames {

class AlertCube : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<AlertCube>& t);
  pitch::Ref<pitch::GameObject> playerkeeper;
  void Dojump();
  void onTriggerEnter(pitch::Collider* other) override;
};

}  // namespace minigames
