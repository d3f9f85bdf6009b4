/*
 * Times the removal of effects and other short-lived objects through PoolMaster. An effect
 * normally starts its countdown when enabled; once told that its holder is going, it sets
 * `suiciding_` and leaves detaching and removal to a routine, and later enables do nothing. The
 * particle variant prepares its system and the delay first, then hands over to the base class.
 */
#include "kit/VFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace kit {

using namespace pitch;

namespace {

// Detaching waits for the end of the frame: the holder's deactivation (or destruction) is still
// walking the hierarchy when the effect hears of it.
Routine detachThenRemove(Ref<GameObject> object, float time) {
  co_await waitEndOfFrame();
  GameObject* go = object.get();
  // The object may have gone, or been marked for destruction, during the wait, so it is looked up
  // again only after the frame has ended.
  if (!go || go->markedForDestroy()) co_return;
  go->transform()->setParent(nullptr, true);
  PoolMaster::Destroy(go, time);
}

}  // namespace

void VFX::reflect(TypeBuilder<VFX>& t) {
  t.base<Pooler>();
  t.field("destroyAfterTime", &VFX::destroyAfterTime);
  t.field("beginCountdownOnEnable", &VFX::beginCountdownOnEnable);
  t.handler("ParentSuiciding", &VFX::ParentSuiciding);
}

pitch::GameObject* VFX::Play(const GameObject* effect, Vec3 position) {
  if (!effect) return nullptr;
  GameObject* copy = PoolMaster::GetOne(effect, position, effect->transform()->rotation());
  if (copy) copy->setActive(true);
  return copy;
}

void VFX::onEnable() {
  // Without this check, an enable during the detach would request a second countdown.
  if (suiciding_) return;
  if (beginCountdownOnEnable && destroyAfterTime > 0) PoolMaster::Destroy(gameObject(), destroyAfterTime);
}

void VFX::ParentSuiciding() {
  if (suiciding_) return;
  suiciding_ = true;
  // The routine runs on PoolMaster's runner, not on this effect, whose own object may be going
  // inactive with its holder.
  if (Pooler* r = PoolMaster::runner()) r->startRoutine(detachThenRemove(gameObject(), destroyAfterTime));
}

void ParticleVFX::reflect(TypeBuilder<ParticleVFX>& t) { t.base<VFX>(); }

void ParticleVFX::onEnable() {
  if (suiciding_) return;
  system_ = gameObject()->getComponentInChildren<ParticleSystem>(true);
  if (ParticleSystem* p = system_.get()) {
    // Must be set before VFX::onEnable below, which reads it as the countdown length.
    destroyAfterTime = p->startLifetime;
    p->emissionEnabled = true;
    if (p->isPlaying()) p->stop();
    p->play();
  }
  VFX::onEnable();
}

void ParticleVFX::ParentSuiciding() {
  // Falls back to a fresh search when no enable has stored a system yet.
  if (ParticleSystem* p = system_ ? system_.get() : gameObject()->getComponentInChildren<ParticleSystem>(true))
    p->emissionEnabled = false;
  VFX::ParentSuiciding();
}

void DestroyAfterTime::reflect(TypeBuilder<DestroyAfterTime>& t) { t.field("time", &DestroyAfterTime::time); }

void DestroyAfterTime::onEnable() { PoolMaster::Destroy(gameObject(), time); }

void SuicideOnStart::reflect(TypeBuilder<SuicideOnStart>& t) {
  t.field("timing", &SuicideOnStart::timing);
  t.field("action", &SuicideOnStart::action);
}

void SuicideOnStart::act() {
  GameObject* go = gameObject();
  // Keeps EveryFrame from asking again once the object is marked or hidden.
  if (go->markedForDestroy() || !go->activeInHierarchy()) return;
  if (action == Action::Destroy)
    PoolMaster::Destroy(go);
  else
    go->setActive(false);
}

void SuicideOnStart::awake() {
  if (timing == Timing::OnCreate) act();
}
void SuicideOnStart::start() {
  if (timing == Timing::OnStart) act();
}
void SuicideOnStart::update() {
  if (timing == Timing::EveryFrame) act();
}
void SuicideOnStart::onEnable() {
  if (timing == Timing::OnEnable) act();
}

}  // namespace kit
