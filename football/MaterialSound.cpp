/*
 * Plays a clip through the referenced audio source when an object tagged "Ball" hits this one
 * faster than kMinImpactSpeed.
 */
#include "football/MaterialSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace football {

void MaterialSound::reflect([[maybe_unused]] pitch::TypeBuilder<MaterialSound>& t) {
  t.field("clip", &MaterialSound::clip);
  t.field("source", &MaterialSound::source);
}

void MaterialSound::onCollisionEnter(const pitch::Collision& c) {
  if (!c.gameObject || !c.gameObject->compareTag("Ball")) return;
  // An impact at exactly 2 stays silent.
  if (c.relativeVelocity.magnitude() <= kMinImpactSpeed) return;
  pitch::AudioSource* s = source.get();
  if (!s) return;
  s->clip = clip;
  s->play();
}

}  // namespace football
