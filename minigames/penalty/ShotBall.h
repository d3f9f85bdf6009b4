#pragma once
// On the physical ball: bends a struck shot with a sideways force every physics step of its free
// flight (the first contact with anything ends the bend, as the spin dies), and tells the goal
// judge what the ball touches: woodwork (objects tagged "Woodwork"), the wall ("Wall") and the
// keeper (objects with a KeeperHitbox).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace minigames::penalty {

class ShotBall : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<ShotBall>& t);

  // Sideways acceleration in units per second squared until the first contact.
  void beginCurve(pitch::Vec3 acceleration);
  void stopCurve() { curving_ = false; }
  bool curving() const { return curving_; }
  pitch::Vec3 curve() const { return curve_; }

  void fixedUpdate() override;
  void onCollisionEnter(const pitch::Collision& c) override;

 private:
  pitch::Vec3 curve_;
  bool curving_ = false;
};

}  // namespace minigames::penalty
