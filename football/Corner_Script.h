#pragma once
// A goal-line trigger: the ball crossing it during play starts, two seconds later, a corner or a
// goal kick (the controller decides by the last toucher). It hands the controller this end's
// corner area, goal-kick spot, keeper and the corner spot nearer the ball.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace football {

class Ball;

class Corner_Script : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Corner_Script>& t);
  pitch::Ref<pitch::Transform> downPosition;
  pitch::Ref<pitch::Transform> upPosition;
  pitch::Ref<pitch::GameObject> area;
  pitch::Ref<pitch::Transform> punto_saque_puerta;
  pitch::Ref<pitch::GameObject> goalKeeper;
  pitch::Ref<Ball> sphere;

  void start() override;
  void onTriggerEnter(pitch::Collider* other) override;
};

}  // namespace football
