/*
 * Subscribes to the collision relays of the goal frame and plays a clip for each hard enough hit
 * by the ball, with a volume that grows with impact speed.
 */
#include "minigames/penalty/WoodworkSound.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace minigames::penalty {

void WoodworkSound::reflect(pitch::TypeBuilder<WoodworkSound>& t) {
  t.field("woodwork", &WoodworkSound::woodwork);
  t.field("clip", &WoodworkSound::clip);
  t.field("minImpactSpeed", &WoodworkSound::minImpactSpeed);
  t.field("fullImpactSpeed", &WoodworkSound::fullImpactSpeed);
}

void WoodworkSound::start() {
  for (const pitch::Ref<kit::ColliderMessageRelay>& relay : woodwork)
    if (kit::ColliderMessageRelay* r = relay.get())
      subscriptions_.emplace_back(
          relay, r->collisionEnter.add([this](kit::ColliderMessageRelay*, const pitch::Collision& c) { struck(c); }));
}

// The handlers capture this, so they must be removed before the object goes; relays already gone
// are skipped.
void WoodworkSound::onDestroy() {
  for (auto& [relay, token] : subscriptions_)
    if (kit::ColliderMessageRelay* r = relay.get()) r->collisionEnter.remove(token);
  subscriptions_.clear();
}

void WoodworkSound::struck(const pitch::Collision& c) {
  if (!c.gameObject || !c.gameObject->compareTag("Ball")) return;
  const float speed = c.relativeVelocity.magnitude();
  if (speed <= minImpactSpeed) return;
  auto* source = getComponent<pitch::AudioSource>();
  if (!source) return;
  const float span = std::max(fullImpactSpeed - minImpactSpeed, 0.001f);
  // Volume starts just above 0.35 and grows evenly to 1: by default a hit at 11 is halfway from 2
  // to 20 and plays at 0.675.
  source->playOneShot(clip, std::clamp(0.35f + 0.65f * (speed - minImpactSpeed) / span, 0.0f, 1.0f));
  ++rings_;
}

}  // namespace minigames::penalty
