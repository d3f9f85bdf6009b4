#pragma once
// The cricket scene's camera. While the batter waits and the ball comes down the pitch it holds
// a close view from behind the bowler's arm, long-lensed so that the striker stands large in
// the middle of the screen and the bowler's release shows at its foot; once the bat has met the
// ball it eases out to a wide view of the ground that follows the ball, and eases back in when
// the delivery is over.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace pitch {
class Camera;
}

namespace cricket {

class Ball1;

class BattingCamera : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<BattingCamera>& t);
  pitch::Vec3 battingPosition{0, 7, 52};
  pitch::Vec3 battingRotation{6.6f, 180, 0};  // Euler angles, degrees
  float battingFieldOfView = 7.5f;
  pitch::Vec3 widePosition{0, 8, 43};
  pitch::Vec3 wideRotation{9.4f, 180, 0};
  float wideFieldOfView = 19;
  float easeSeconds = 0.6f;  // from one view to the other
  float follow = 0.5f;       // 0 holds the wide view still, 1 keeps the ball in its middle
  pitch::Ref<Ball1> ball;

  bool wide() const { return wide_; }
  // 0 in the batting view, 1 in the wide one.
  float blend() const { return blend_; }

  void start() override;
  void lateUpdate() override;

 private:
  void apply();
  bool wide_ = false;
  bool wasHit_ = false;
  bool wasOver_ = false;
  float blend_ = 0;
};

}  // namespace cricket
