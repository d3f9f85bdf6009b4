#pragma once
// Moves the keeper along its line before the ball gets there. Under computer control it shifts
// its weight about the middle of the goal until the shot, then leaves the keeper to its own read.
// Under the player's control the keeper follows the finger sideways (the point of the keeper's
// line under the finger, from the camera that draws the scene), or the arrow keys, at most
// `playerSpeed` units per second and never past `halfWidth` from the middle of its line; it stops
// once the keeper dives.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace minigames::penalty {

class KeeperMover : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<KeeperMover>& t);
  bool computerControl = true;
  pitch::Ref<pitch::Transform> keeper;  // empty: this object
  float playerSpeed = 5;
  float computerSpeed = 1.2f;
  float sway = 0.45f;  // how far the computer's keeper shifts about the middle
  float halfWidth = 3.3f;

  static KeeperMover* current();

  void setComputerControl(bool on) { computerControl = on; }
  // Back to the middle, still.
  void reset();
  // Where the player's finger asks the keeper to be, along the line (kicker's right positive).
  float wanted() const { return wanted_; }

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  pitch::Transform* body() const;
  float offsetOf(pitch::Vec3 p) const;
  pitch::Vec3 home_;
  bool homed_ = false;
  float wanted_ = 0;
  float swayClock_ = 0;
  int finger_ = -1;
};

}  // namespace minigames::penalty
