#pragma once
// The football ball and goalkeeper as the scripts outside the football folder reach them: the
// drill and the pitch-side triggers hand the ball over and put the keeper back on its spot, and
// they must not pull the whole match in to do so. The football components implement these.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace pitch {
class Component;
class Rigidbody;
}  // namespace pitch

namespace kit {

class MatchBall {
 public:
  // Who has the ball; empty when nobody does.
  virtual pitch::Ref<pitch::GameObject>& possessor() = 0;
  virtual pitch::Rigidbody* ballBody() = 0;
  // The interface of a component, or null when it has none (or there is no component).
  static MatchBall* of(pitch::Component* c);
  // The first component of the object that has the interface.
  static MatchBall* on(pitch::GameObject* go);

 protected:
  ~MatchBall() = default;
};

class MatchKeeper {
 public:
  // Where the keeper stood when it started, in world space.
  virtual pitch::Vec3 startSpot() const = 0;
  static MatchKeeper* of(pitch::Component* c);

 protected:
  ~MatchKeeper() = default;
};

}  // namespace kit
