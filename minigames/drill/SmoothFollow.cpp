/*
 * Chases a target with two cooperating parts: update() measures the distance, turns and moves
 * every frame, while the check() coroutine turns that distance into the run flag once a second.
 */
#include "minigames/drill/SmoothFollow.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace minigames::drill {

using pitch::Vec3;

void SmoothFollow::reflect(pitch::TypeBuilder<SmoothFollow>& t) {
  t.field("target", &SmoothFollow::target);
  t.field("distance", &SmoothFollow::distance);
  t.field("run", &SmoothFollow::run);
  t.field("rate", &SmoothFollow::rate);
}

void SmoothFollow::start() { startRoutine(check()); }

pitch::Routine SmoothFollow::check() {
  for (;;) {
    co_await pitch::WaitSeconds{1};
    run = distance > kRunFrom;
  }
}

void SmoothFollow::update() {
  pitch::Transform* goal = target.get();
  if (!goal) return;
  pitch::Transform* t = transform();
  const Vec3 to = goal->position();
  distance = Vec3::distance(t->position(), to);
  t->lookAt(to);
  // Dropping pitch and roll keeps the figure upright when the target is higher or lower.
  t->setEulerAngles({0, t->eulerAngles().y, 0});
  // At 15 units or less the last rate stays: a chase from 30 units still moves 0.2 per frame at
  // 12.
  if (distance > kFar)
    rate = kSprint;
  else if (distance > kBehind)
    rate = kJog;
  auto* anim = getComponent<pitch::Animation>();
  if (run) {
    if (anim) anim->crossFade("running");
    t->setPosition(Vec3::moveTowards(t->position(), to, rate));
  } else if (anim) {
    anim->crossFade("rest");
  }
}

}  // namespace minigames::drill
