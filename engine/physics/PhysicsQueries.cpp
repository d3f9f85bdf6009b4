// Ray casts against the current state of the scene.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace pitch {

using namespace physics;

namespace {

// Ceiling on the length of a cast, so an infinite maxDistance still gives Bullet a finite end
// point.
constexpr float kMaxRayLength = 1e6f;

}  // namespace

// ---- queries -----------------------------------------------------------------------------------

namespace {

// Gathers hits for one cast. Bullet offers each proxy the ray passes to needsCollision: a
// collider's own box is settled there by boxTest, anything else reaches addSingleResult after
// Bullet's cast. Both paths end in take, which appends in all mode and otherwise shortens the ray
// to the new closest hit.
struct RayCallback final : btCollisionWorld::RayResultCallback {
  const PhysicsWorld::Impl& impl;
  uint32_t mask;
  bool triggers;
  bool all;
  btVector3 from, to;
  float length;
  std::vector<RaycastHit>* hits = nullptr;
  RaycastHit best;

  RayCallback(const PhysicsWorld::Impl& m, uint32_t layerMask, bool hitTriggers, bool everyHit)
      : impl(m), mask(layerMask), triggers(hitTriggers), all(everyHit) {}

  // Masking the layer with 31 keeps the shift within 32 bits; layer 3 tests mask bit 8.
  bool wanted(const ColliderRecord* c) const {
    return c && c->collider && (triggers || !c->trigger) && (mask & (1u << (c->object->layer() & 31)));
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() != kColliderTag) return true;  // a body's parts are tested one by one
    const auto* c = static_cast<const ColliderRecord*>(o->getUserPointer());
    if (!wanted(c)) return false;
    // A box of its own is met by a slab test here, several times cheaper than the general convex
    // cast; everything else goes on to Bullet's.
    if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      // Bullet calls this hook as const, yet boxTest has to record its hit. Returning false
      // afterwards stops Bullet from reporting the same box twice.
      const_cast<RayCallback*>(this)->boxTest(o, c);
      return false;
    }
    return true;
  }

  // The ray against a box collider's own object; a ray that starts inside is left to Bullet.
  void boxTest(const btCollisionObject* o, const ColliderRecord* c) {
    const btTransform& pose = o->getWorldTransform();
    const btVector3 half = static_cast<const btBoxShape*>(o->getCollisionShape())->getHalfExtentsWithMargin();
    // Both ends move into the box's frame. The pose keeps lengths, so fractions found here hold in
    // the world too.
    const btVector3 lf = pose.invXform(from), d = pose.invXform(to) - lf;
    float enter = -1, leave = 1e30f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      // Nearly parallel to this pair of faces: dividing would overflow or give NaN, so the start
      // either lies between them or the ray misses.
      if (std::fabs(d[i]) < 1e-12f) {
        if (lf[i] < -half[i] || lf[i] > half[i]) return;
        continue;
      }
      // With half extent 1, start -5 and d 10, the faces are met at 0.4 and 0.6. A negative d
      // meets them in reverse, hence the swap. The latest entry over the axes is the hit and its
      // axis gives the normal.
      float t0 = (-half[i] - lf[i]) / d[i], t1 = (half[i] - lf[i]) / d[i];
      if (t0 > t1) std::swap(t0, t1);
      if (t0 > enter) {
        enter = t0;
        axis = i;
      }
      leave = std::min(leave, t1);
      if (enter > leave) return;
    }
    if (axis < 0 || enter < 0 || enter > 1 || leave < 0) {
      if (axis >= 0 && enter < 0 && leave >= 0) fallBack(o, c);  // starts inside
      return;
    }
    if (!all && enter >= m_closestHitFraction) return;
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1 : 1;
    take(c, enter, pose.getBasis() * n, o);
  }

  // Calls Bullet's narrow test directly, bypassing needsCollision, so it cannot loop back into
  // boxTest; a hit arrives through addSingleResult.
  void fallBack(const btCollisionObject* o, const ColliderRecord*) {
    btTransform a, b;
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(from);
    b.setOrigin(to);
    btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(o), o->getCollisionShape(),
                                    o->getWorldTransform(), *this);
  }

  void take(const ColliderRecord* c, float fraction, btVector3 n, const btCollisionObject* o) {
    RaycastHit h;
    h.collider = c->collider;
    h.rigidbody = c->body ? c->body->rb : nullptr;
    h.transform = h.rigidbody ? h.rigidbody->transform() : c->collider->transform();
    if (n.length2() > 0) n.normalize();
    h.normal = toVec(n);
    h.point = toVec(from.lerp(to, fraction));
    h.distance = fraction * length;
    // All mode leaves m_closestHitFraction alone, so colliders farther along are still tested.
    if (all) {
      hits->push_back(h);
      return;
    }
    m_closestHitFraction = fraction;
    // hasHit() looks at this pointer; unset, raycast would report a miss.
    m_collisionObject = o;
    best = h;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound, Bullet puts the child index in m_triangleIndex; colliderOf maps it to the
    // collider, which is filtered only now.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderRecord* c = impl.colliderOf(r.m_collisionObject, child);
    if (!wanted(c)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    take(c, r.m_hitFraction, n, r.m_collisionObject);
    return all ? m_closestHitFraction : r.m_hitFraction;
  }
};

}  // namespace

// Returns the number of hits found. `closest` must be set unless `all`, and stays untouched on a
// miss; `hits` must be set with `all`, and is appended to.
int PhysicsWorld::Impl::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                QueryTriggers triggers, bool all, RaycastHit* closest, std::vector<RaycastHit>* hits) {
  if (queryBatches == 0) {
    if (World* w = owner.attachedWorld(); w && scanned != w) scan(*w);
    sync(false);
  }
  const float len = direction.magnitude();
  // Written as negations so that NaN is rejected along with zero.
  if (!(len > 0) || !(maxDistance > 0)) return 0;
  const Vec3 dir = direction / len;
  // Bullet needs an end point. An unlimited ray ends just past the farthest corner of everything
  // in the world, which keeps the hit fractions precise.
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  const btVector3 o = toBt(origin);
  float reach = 0;
  // The bits of k pick low or high per axis: k = 5 is high x, low y, high z.
  for (int k = 0; k < 8; ++k) {
    const btVector3 corner((k & 1) ? hi.x() : lo.x(), (k & 2) ? hi.y() : lo.y(), (k & 4) ? hi.z() : lo.z());
    reach = std::max(reach, static_cast<float>((corner - o).length()));
  }
  const float length = std::min({maxDistance, reach + 1.0f, kMaxRayLength});
  const bool hitTriggers =
      triggers == QueryTriggers::UseGlobal ? settings.queriesHitTriggers : triggers == QueryTriggers::Collide;
  RayCallback cb(*this, layerMask, hitTriggers, all);
  cb.from = o;
  cb.to = toBt(origin + dir * length);
  cb.length = length;
  cb.hits = hits;
  const size_t before = hits ? hits->size() : 0;
  dynamics.rayTest(cb.from, cb.to, cb);
  if (!all) {
    if (!cb.hasHit()) return 0;
    *closest = cb.best;
    return 1;
  }
  // Sorts only this cast's hits, leaving earlier entries in place. Equal distances fall back to
  // registration order, so the result does not depend on the order of Bullet's tree walk.
  std::sort(hits->begin() + static_cast<long>(before), hits->end(), [](const RaycastHit& x, const RaycastHit& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    return x.collider->rec_->serial < y.collider->rec_->serial;
  });
  return static_cast<int>(hits->size() - before);
}

}  // namespace pitch
