/*
 * Ties each collider to the physics server and computes its world-space bounds. Enabling registers
 * it with the world's PhysicsWorld, if there is one. After that, edits go through rec_ and removal
 * through physics_, and each is skipped while its pointer is null. Bounds read only the fields and
 * the transform, so they need no registration.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace pitch {

void Collider::reflect([[maybe_unused]] TypeBuilder<Collider>& t) {
  t.field("isTrigger", &Collider::isTrigger_);
  t.field("center", &Collider::center_);
  t.field("bounciness", &Collider::bounciness_);
  t.field("friction", &Collider::friction_);
}

void SphereCollider::reflect([[maybe_unused]] TypeBuilder<SphereCollider>& t) {
  t.base<Collider>();
  t.field("radius", &SphereCollider::radius_);
}

void CapsuleCollider::reflect([[maybe_unused]] TypeBuilder<CapsuleCollider>& t) {
  t.base<Collider>();
  t.field("radius", &CapsuleCollider::radius_);
  t.field("height", &CapsuleCollider::height_);
  t.field("direction", &CapsuleCollider::direction_);
}

void BoxCollider::reflect([[maybe_unused]] TypeBuilder<BoxCollider>& t) {
  t.base<Collider>();
  t.field("size", &BoxCollider::size_);
}

namespace {
Vec3 absScale(const Transform* t) {
  const Vec3 s = t->lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
Vec3 absVec(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

void Collider::edited() {
  if (rec_) physics_->impl_->colliderEdited(*rec_);
}

// The derived shape is already destroyed here, so removeCollider must not call bounds() on it.
Collider::~Collider() {
  if (physics_) physics_->impl_->removeCollider(this);
}

void Collider::onEnable() {
  if (rec_) return;
  if (PhysicsWorld* p = world().system<PhysicsWorld>()) p->impl_->addCollider(this);
}

void Collider::onDisable() {
  if (physics_) physics_->impl_->removeCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // A record still pending may name an outdated body, so only a resolved one is used.
  if (rec_ && !rec_->pendingResolve) return rec_->body ? rec_->body->rb : nullptr;
  // Not yet placed in the simulation: the body it is about to join.
  for (const Transform* t = transform(); t; t = t->parent()) {
    Rigidbody* rb = t->gameObject()->getComponent<Rigidbody>();
    // The walk starts at the collider's own object and passes over inactive bodies, so the nearest
    // active one wins.
    if (rb && rb->isActiveAndEnabled()) return rb;
  }
  return nullptr;
}

Bounds SphereCollider::bounds() const {
  const Vec3 s = absScale(transform());
  const float r = std::fabs(radius_) * std::max({s.x, s.y, s.z});
  return {transform()->transformPoint(center()), {r, r, r}};
}

Bounds CapsuleCollider::bounds() const {
  const Vec3 s = absScale(transform());
  // Keeps the index into s and local within 0 to 2 whatever the field holds.
  const int axis = std::clamp(direction_, 0, 2);
  const float r = std::fabs(radius_) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  // Half the core segment between the cap centres: height 2 and radius 0.5 give 0.5, while height
  // 0.5 gives 0, a plain sphere.
  const float half = std::max(std::fabs(height_) * s[axis] * 0.5f - r, 0.0f);
  Vec3 local;
  local[axis] = 1;
  const Vec3 along = absVec(transform()->rotation() * local) * half;
  return {transform()->transformPoint(center()), along + Vec3{r, r, r}};
}

Bounds BoxCollider::bounds() const {
  const Vec3 h = Vec3::scale(absVec(size_), absScale(transform())) * 0.5f;
  const Quat q = transform()->rotation();
  // Taking absolute values before summing stops the rotated edges from cancelling: half sizes of 1
  // turned 45 degrees about z reach about 1.41 in x and y.
  const Vec3 extents = absVec(q * Vec3{h.x, 0, 0}) + absVec(q * Vec3{0, h.y, 0}) + absVec(q * Vec3{0, 0, h.z});
  return {transform()->transformPoint(center()), extents};
}

}  // namespace pitch
