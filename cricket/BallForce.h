#pragma once
// One authored launch of the cricket ball: where it is placed, the velocity it is given and the
// constant force that then pushes it until the next launch replaces it. Deliveries (Pitch) and
// hits off the bat (Hit) are launches; Bullet flies the ball from there.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace cricket {

class Ball1;

struct BallForce {
  std::string name;
  bool simulate = false;  // authoring flag; the game never reads it
  pitch::Vec3 ballOrigin;
  pitch::Vec3 ballVelocity;
  pitch::Vec3 ballForce;

  virtual ~BallForce() = default;
  BallForce() = default;
  BallForce(const BallForce&) = default;
  BallForce& operator=(const BallForce&) = default;

  // Places the ball at ballOrigin, launches it, and starts the end-of-delivery timer on the
  // kit's persistent runner: 3 seconds later the innings controller hears EndBowl.
  virtual void Execute(Ball1& ball);
  // Sets the ball's velocity and constant force (adding a body and a force when missing).
  virtual void ExecuteForceOnly(Ball1& ball);
  static pitch::Routine EndBowlSoon();

  // The fields every launch record shares, for the content descriptions of derived records.
  template <class S>
  static void describeLaunch(pitch::StructFields<S>& f) {
    f.field("name", static_cast<std::string S::*>(&BallForce::name));
    f.field("simulate", static_cast<bool S::*>(&BallForce::simulate));
    f.field("ballOrigin", static_cast<pitch::Vec3 S::*>(&BallForce::ballOrigin));
    f.field("ballVelocity", static_cast<pitch::Vec3 S::*>(&BallForce::ballVelocity));
    f.field("ballForce", static_cast<pitch::Vec3 S::*>(&BallForce::ballForce));
  }
  static void describe(pitch::StructFields<BallForce>& f) { describeLaunch(f); }
};

}  // namespace cricket
