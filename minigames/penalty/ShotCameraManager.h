#pragma once
// The camera manager (on the object named "CameraManager"). reset() puts the cameras back for a
// new kick: the front camera behind the ball at `frontOffset` (in the frame of the ball looking
// at the goal), looking at `lookAt` above the goal line; any other camera back where the scene
// placed it; while the free-kick wall stands, the back camera (the keeper's view from behind the
// goal) starts instead at `overWallPosition` looking down at `overWallRotation`, high enough to
// see the kicker and the ball over the defenders' heads. moveCamera(), called every frame while a
// shot flies, lets the camera that draws the scene drift after the ball (`follow` of the ball's
// travel, at most `maxTravel`) and turn half toward it, smoothly.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace minigames::penalty {

class ShotCameraManager : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<ShotCameraManager>& t);
  pitch::Ref<pitch::Transform> frontCamera;
  pitch::Ref<pitch::Transform> backCamera;
  pitch::Vec3 frontOffset{-0.6f, 1.7f, -4.6f};
  float lookAt = 1.0f;  // height above the middle of the goal line the front camera looks at
  float follow = 0.3f;
  float maxTravel = 4;
  float smoothing = 5;  // per second
  bool raiseOverWall = false;
  pitch::Vec3 overWallPosition{0, 5.2f, 6.4f};
  pitch::Vec3 overWallRotation{22, 180, 0};  // Euler angles, degrees

  void reset();
  void moveCamera();
  // Stops the drift until the next reset: a result shown over the view keeps it still.
  void hold() { ready_ = false; }

  void start() override;

 private:
  struct Pose {
    pitch::Vec3 position;
    pitch::Quat rotation;
  };
  Pose front_, back_, backHome_;
  pitch::Vec3 ballAtReset_;
  bool ready_ = false;
};

}  // namespace minigames::penalty
