/*
 * Starts a routine that waits and then activates an object; apart from that, OnOther plays a clip
 * on request.
 */
#include "frontend/EnableOther_Object.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"

namespace frontend {

void EnableOther_Object::reflect(pitch::TypeBuilder<EnableOther_Object>& t) {
  t.field("G", &EnableOther_Object::G);
  t.field("T", &EnableOther_Object::T);
  t.field("mSource", &EnableOther_Object::mSource);
  t.field("mClip", &EnableOther_Object::mClip);
  t.handler("OnOther", &EnableOther_Object::OnOther);
}

void EnableOther_Object::start() { startRoutine(reveal()); }

pitch::Routine EnableOther_Object::reveal() {
  co_await pitch::WaitSeconds{T};
  // Looked up after the wait, not before, so that no raw pointer is held while the routine is
  // suspended.
  if (pitch::GameObject* g = G.get()) g->setActive(true);
}

void EnableOther_Object::OnOther() {
  if (pitch::AudioSource* s = mSource.get(); s && !mClip.empty()) s->playOneShot(mClip, 1);
}

}  // namespace frontend
