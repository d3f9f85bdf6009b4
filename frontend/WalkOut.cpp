/*
 * Runs a small sequence in update: wait for delay, fade to walkClip once, move forward until
 * distance is covered, then fade to restClip. The figure still moves if it has no Animation.
 */
#include "frontend/WalkOut.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace frontend {

void WalkOut::reflect([[maybe_unused]] pitch::TypeBuilder<WalkOut>& t) {
  t.field("speed", &WalkOut::speed);
  t.field("distance", &WalkOut::distance);
  t.field("delay", &WalkOut::delay);
  t.field("walkClip", &WalkOut::walkClip);
  t.field("restClip", &WalkOut::restClip);
}

// Restarts the sequence on each showing, but leaves the position alone, so a second walk begins
// where the first ended.
void WalkOut::onEnable() {
  walked_ = 0;
  waited_ = 0;
  walking_ = false;
}

void WalkOut::update() {
  if (walked_ >= distance) return;
  const float dt = pitch::Time::deltaTime();
  auto* anim = getComponent<pitch::Animation>();
  if (waited_ < delay) {
    waited_ += dt;
    return;
  }
  if (!walking_) {
    walking_ = true;
    if (anim) anim->crossFade(walkClip, 0.2f);
  }
  // The last step is cut to what remains, so the figure doesn't overshoot distance.
  const float step = std::min(speed * dt, distance - walked_);
  walked_ += step;
  pitch::Transform* t = transform();
  t->setPosition(t->position() + t->forward() * step);
  if (walked_ >= distance && anim) anim->crossFade(restClip, 0.3f);
}

}  // namespace frontend
