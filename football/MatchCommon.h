#pragma once
// Small helpers the match components share: flat turns, the kinematic switch and the UI text of
// a HUD object.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace pitch {
class Rigidbody;
}

namespace football {

// Turns `t` about the vertical axis to face `point` taken at its own height.
void faceHorizontally(pitch::Transform* t, pitch::Vec3 point);

// A world point in `t`'s own frame (x right, y up, z forward), as inverseTransformPoint gives it.
// Players, keepers and the ball are unscaled roots, for which a turn and a shift do the job
// without inverting a matrix; anything else takes the general path.
inline pitch::Vec3 localPoint(const pitch::Transform* t, pitch::Vec3 p) {
  const pitch::Vec3 s = t->localScale();
  if (!t->parent() && s.x == 1 && s.y == 1 && s.z == 1)
    return pitch::Quat::inverse(t->localRotation()) * (p - t->localPosition());
  return t->inverseTransformPoint(p);
}

void setKinematic(pitch::Rigidbody* body, bool kinematic);

// Renders a sound now, at scene start, rather than at its first play in the middle of the match.
void warmSound(pitch::World& world, const std::string& clip);

// The UI text on an object (nothing without one).
void setText(pitch::GameObject* go, std::string_view text);

}  // namespace football
