#pragma once
// The free-kick wall: a row of defenders (children of `players`, kinematic colliders tagged
// "Wall") between the ball and the goal. place() stands it `distance` from the ball on the line
// to the goal, facing the ball, but never nearer the goal line than `minGoalGap`. The wall jumps
// when the ball is struck.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "minigames/penalty/Flight.h"

namespace minigames::penalty {

struct Shot;

class FreeKickWall : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<FreeKickWall>& t);
  pitch::Ref<pitch::GameObject> players;  // shown while the wall is on
  float distance = 9.15f;
  float minGoalGap = 4.5f;
  float halfWidth = 1.3f;  // half the width the defenders cover
  float height = 1.85f;    // top of their heads standing
  float jumpHeight = 0.35f;
  float jumpTime = 0.5f;  // seconds in the air

  static FreeKickWall* current();

  void setOn(bool on);
  bool isOn() const;
  // Stands the wall for a ball at `ball`.
  void place(pitch::Vec3 ball);
  // Whether a shot passes the wall (over the jumping defenders or round the end of it).
  bool clears(const Shot& shot, const FlightModel& model, float ballRadius) const;

  void awake() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  int seenShot_ = -1;
  float jumpClock_ = -1;  // seconds into the jump; < 0 standing
  float base_ = 0;        // height of `players` standing
};

}  // namespace minigames::penalty
