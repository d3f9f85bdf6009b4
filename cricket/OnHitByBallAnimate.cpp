/*
 * Plays the configured animation on every collision the component receives, whatever touched it;
 * without an animated sprite on the figure nothing happens.
 */
#include "cricket/OnHitByBallAnimate.h"

#include "engine/core/Registry.h"
#include "kit/AnimatedSprite.h"

namespace cricket {

using namespace pitch;

void OnHitByBallAnimate::reflect(TypeBuilder<OnHitByBallAnimate>& t) {
  t.field("animation", &OnHitByBallAnimate::animation);
}

void OnHitByBallAnimate::onCollisionEnter(const Collision&) {
  if (auto* sprite = getComponent<kit::AnimatedSprite>()) sprite->PlayAnimation(animation);
}

}  // namespace cricket
