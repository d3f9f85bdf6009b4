#pragma once
// The follow camera on the main camera object: eases toward the ball, or toward the player who
// has it, at a fixed offset, and turns toward an aim point that trails the target (slower while a
// player carries the ball, so dribbling does not shake the view). During a restart it frames the
// ball where the restart is taken, and while the scorers celebrate it frames the scorer; before
// the first kick-off it holds the opening view.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace football {

class Ball;
class CoreGame;

class MyCamera : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<MyCamera>& t);
  pitch::Ref<football::Ball> Ball;
  pitch::Vec3 targetOffsetPos;
  pitch::Ref<pitch::Transform> target;
  pitch::Vec3 oldPos;
  pitch::Vec3 oldTarget;
  pitch::Ref<CoreGame> coreGame;
  bool hasOwner = false;
  // How far back from the pitch the camera may go: beyond it the near stand would stand between
  // the camera and the play near the near touchline. Very low by default, so no bound.
  float minX = -1e9f;

  static constexpr float kMaxX = 10;
  static constexpr float kMaxAbsZ = 15;
  static constexpr float kFollowRate = 0.1f;
  static constexpr float kAimRateCarried = 0.03f;
  static constexpr float kAimRateLoose = 0.06f;

  void start() override;
  void lateUpdate() override;
};

}  // namespace football
