#pragma once
// The flight of a struck ball, stepped the way the physics server steps it, so that what the kit
// predicts (the aim line, the keeper's read of the shot, the computer's choice of shot) is where
// the ball really goes until it touches something. Per fixed step dt:
//   v += curve * dt;  v /= (1 + drag * dt);  v += gravity * dt;  p += v * dt
// `curve` is the sideways acceleration of a bending shot (the force the kit applies to the ball
// every step of its free flight, divided by its mass).

#include <vector>

#include "engine/core/Math.h"

namespace minigames::penalty {

struct FlightModel {
  pitch::Vec3 gravity{0, -9.81f, 0};
  float drag = 0;     // the ball's Rigidbody drag
  float dt = 0.02f;   // the scene's fixed step
  float maxTime = 4;  // a prediction gives up after this many seconds
};

// Where a ball launched from `p0` with `v0` first crosses a plane, and when.
struct Crossing {
  bool crosses = false;
  pitch::Vec3 point;     // on the plane (interpolated within the step)
  pitch::Vec3 velocity;  // at the crossing
  float time = 0;        // seconds after the launch
};

Crossing predictCrossing(const FlightModel& m, pitch::Vec3 p0, pitch::Vec3 v0, pitch::Vec3 curve,
                         pitch::Vec3 planePoint, pitch::Vec3 planeNormal);

// Positions every `every` steps until the crossing of the plane (included), for drawing.
void samplePath(const FlightModel& m, pitch::Vec3 p0, pitch::Vec3 v0, pitch::Vec3 curve, pitch::Vec3 planePoint,
                pitch::Vec3 planeNormal, int every, std::vector<pitch::Vec3>& out);

// The launch velocity that carries a ball from `p0` through `target` with the given horizontal
// speed under the given curve: a ballistic first guess, then a few corrections on the predicted
// miss. A bending shot therefore starts off to the other side and arrives where it was aimed.
pitch::Vec3 solveLaunch(const FlightModel& m, pitch::Vec3 p0, pitch::Vec3 target, float horizontalSpeed,
                        pitch::Vec3 curve);

}  // namespace minigames::penalty
