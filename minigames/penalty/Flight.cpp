/*
 * Predicts a flight by stepping it until it changes sides of a plane or runs out of time. One loop
 * serves both the crossing query and the path sampling, which differ only in the visitor they
 * pass. The launch solver calls the crossing query repeatedly and corrects its velocity by the
 * miss, so a change to the step reaches all three.
 */
#include "minigames/penalty/Flight.h"

#include <algorithm>
#include <cmath>

namespace minigames::penalty {

using pitch::Vec3;

namespace {

// One fixed step, in the order the physics server applies forces, damping and gravity.
void step(const FlightModel& m, Vec3& p, Vec3& v, Vec3 curve) {
  // The order matters: drag damps this step's curve but not its gravity, and the position moves
  // with the velocity already updated. Another order would drift away from the real ball.
  v = v + curve * m.dt;
  if (m.drag > 0) v = v / (1 + m.drag * m.dt);
  v = v + m.gravity * m.dt;
  p = p + v * m.dt;
}

template <class Visit>
Crossing fly(const FlightModel& m, Vec3 p0, Vec3 v0, Vec3 curve, Vec3 planePoint, Vec3 planeNormal, Visit visit) {
  Crossing c;
  if (m.dt <= 0) return c;
  Vec3 p = p0, v = v0;
  float side = Vec3::dot(p - planePoint, planeNormal);
  const int steps = static_cast<int>(std::ceil(m.maxTime / m.dt));
  for (int i = 1; i <= steps; ++i) {
    const Vec3 before = p;
    step(m, p, v, curve);
    const float now = Vec3::dot(p - planePoint, planeNormal);
    if ((side < 0) != (now < 0) || now == 0) {
      // The fraction of the step before the plane: from -0.3 to 0.1 it is 0.75, so in step 10 at
      // 0.02 s the time is 9.75 * 0.02 = 0.195 s. A ball that starts on the plane and stays there
      // has no difference to divide by and takes 1.
      const float f = side != now ? side / (side - now) : 1.0f;
      c.crosses = true;
      c.point = before + (p - before) * f;
      c.velocity = v;
      c.time = (static_cast<float>(i - 1) + f) * m.dt;
      visit(i, c.point, true);
      return c;
    }
    side = now;
    visit(i, p, false);
  }
  return c;
}

}  // namespace

Crossing predictCrossing(const FlightModel& m, Vec3 p0, Vec3 v0, Vec3 curve, Vec3 planePoint, Vec3 planeNormal) {
  return fly(m, p0, v0, curve, planePoint, planeNormal, [](int, Vec3, bool) {});
}

void samplePath(const FlightModel& m, Vec3 p0, Vec3 v0, Vec3 curve, Vec3 planePoint, Vec3 planeNormal, int every,
                std::vector<Vec3>& out) {
  out.clear();
  out.push_back(p0);
  every = std::max(every, 1);
  fly(m, p0, v0, curve, planePoint, planeNormal, [&](int i, Vec3 p, bool last) {
    if (last || i % every == 0) out.push_back(p);
  });
}

Vec3 solveLaunch(const FlightModel& m, Vec3 p0, Vec3 target, float horizontalSpeed, Vec3 curve) {
  Vec3 flat = target - p0;
  flat.y = 0;
  const float reach = flat.magnitude();
  // A target straight above or below the ball, or a speed of zero or less, has no horizontal
  // direction or time to work with and yields a zero velocity.
  if (reach < 1e-3f || horizontalSpeed <= 0) return {};
  const Vec3 dir = flat / reach;
  const float t = reach / horizontalSpeed;
  // Drag-free first guess: p0 + v t + (g + curve) t^2 / 2 = target.
  Vec3 v = (target - p0 - (m.gravity + curve) * (0.5f * t * t)) / t;
  // Target and crossing both lie on the plane facing `dir`, so a correction changes height and
  // sideways speed but not the speed toward the target. A miss of 0.5 after 0.5 s adds 1 unit per
  // second. The passes end within 0.001 units, or keep the latest velocity when the flight does
  // not reach the plane.
  for (int i = 0; i < 6; ++i) {
    const Crossing c = predictCrossing(m, p0, v, curve, target, dir);
    if (!c.crosses || c.time <= 0) break;
    const Vec3 miss = target - c.point;
    if (miss.sqrMagnitude() < 1e-6f) break;
    v = v + miss / c.time;
  }
  return v;
}

}  // namespace minigames::penalty
