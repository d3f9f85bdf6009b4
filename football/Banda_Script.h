#pragma once
// A touch-line trigger: the ball crossing it during play starts a throw-in two seconds later, at
// the place it crossed; an outfield player without the ball running over it is sent back.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace football {

class Ball;

class Banda_Script : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Banda_Script>& t);
  pitch::Ref<Ball> sphere;
  pitch::Vec3 direction_saque;  // kept for content; not used

  void start() override;
  void onTriggerEnter(pitch::Collider* other) override;
};

}  // namespace football
