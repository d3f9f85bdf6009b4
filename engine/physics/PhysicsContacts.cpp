// Which pairs Bullet may test, the contacts and trigger overlaps of a step turned into enter, stay
// and exit events, and their dispatch to the components.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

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

BodyRecord* bodyOfObject(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyTag) return static_cast<BodyRecord*>(o->getUserPointer());
  return static_cast<ColliderRecord*>(o->getUserPointer())->body;
}

int layerOfObject(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyTag) return static_cast<BodyRecord*>(o->getUserPointer())->layerObject->layer();
  return static_cast<ColliderRecord*>(o->getUserPointer())->object->layer();
}

uint64_t pairKey(uint32_t low, uint32_t high) { return (static_cast<uint64_t>(low) << 32) | high; }

// Destruction is deferred to the end of the frame and marks only the object named; its children
// go with it, so a collider is doomed when any ancestor is marked.
bool doomed(const GameObject* go) {
  for (const Transform* t = go->transform(); t; t = t->parent())
    if (t->gameObject()->markedForDestroy()) return true;
  return false;
}

}  // namespace

namespace physics {

namespace {
// Neither pushed by anything (kinematic, or scenery) nor moved since its pairs were last tested.
bool standing(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyTag) {
    const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
    return b->kinematic && !b->moved;
  }
  if (o->getUserIndex() == kColliderTag) {
    // Scenery, or a trigger riding a kinematic body.
    const auto* c = static_cast<const ColliderRecord*>(o->getUserPointer());
    return (!c->body || c->body->kinematic) && !c->moved;
  }
  return false;
}
}  // namespace

void Dispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  // Two that stand where they stood at the pair's last test touch as they did then: the contact
  // points it found stand too (a fielder waiting on the grass is not measured again each step).
  if (pair.m_algorithm && standing(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject)) &&
      standing(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject)))
    return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (impl_.priming) return btCollisionDispatcher::needsCollision(a, b);
  return impl_.needsCollision(a, b);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  // Scenery never needs to meet scenery, the parts of one body never meet each other, and layers
  // the matrix keeps apart never become a pair at all (so Bullet never tests them). A layer or
  // matrix change re-adds the affected proxies, which lets the pairs they now allow form.
  if (*priming) return true;
  const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
  const BodyRecord* ba = bodyOfObject(oa);
  const BodyRecord* bb = bodyOfObject(ob);
  if (!(ba || bb) || ba == bb) return false;
  const int la = layerOfObject(oa) & 31, lb = layerOfObject(ob) & 31;
  return !(ignoreMask[la] & (1u << lb));
}

}  // namespace physics

// ---- filtering ---------------------------------------------------------------------------------

bool PhysicsWorld::Impl::layersCollide(int a, int b) const { return !(ignoreMask[a & 31] & (1u << (b & 31))); }

BodyRecord* PhysicsWorld::Impl::bodyOf(const btCollisionObject* o) const { return bodyOfObject(o); }

bool PhysicsWorld::Impl::pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
  const BodyRecord* ba = bodyOfObject(a);
  const BodyRecord* bb = bodyOfObject(b);
  if ((!ba && !bb) || ba == bb) return false;
  return layersCollide(layerOfObject(a), layerOfObject(b));
}

bool PhysicsWorld::Impl::isTriggerObject(const btCollisionObject* o) const {
  return o->getUserIndex() == kColliderTag && static_cast<const ColliderRecord*>(o->getUserPointer())->trigger;
}

bool PhysicsWorld::Impl::needsCollision(const btCollisionObject* a, const btCollisionObject* b) const {
  // Trigger pairs only need an overlap test, made after the step (collectTriggerOverlaps).
  if (isTriggerObject(a) || isTriggerObject(b)) return false;
  if (!pairSimulated(a, b)) return false;
  // A pair that nothing pushes apart (kinematic or static on both sides: a fielder standing on
  // the ground) is tested only for its callbacks, so only while a component would hear them.
  const BodyRecord* ba = bodyOfObject(a);
  const BodyRecord* bb = bodyOfObject(b);
  if ((ba && !ba->kinematic) || (bb && !bb->kinematic)) return true;
  return hearsContacts(a) || hearsContacts(b);
}

namespace {
bool objectHears(const GameObject* go) {
  constexpr uint32_t kHooks = kHookCollisionEnterExit | kHookCollisionStay;
  for (const auto& c : go->components())
    if (c->type().hooks & kHooks) return true;
  return false;
}
}  // namespace

bool PhysicsWorld::Impl::hearsContacts(const btCollisionObject* o) const {
  // Callbacks go to the collider's object and its body's object (see dispatch).
  if (o->getUserIndex() == kColliderTag) {
    const auto* c = static_cast<const ColliderRecord*>(o->getUserPointer());
    return objectHears(c->object) || (c->body && objectHears(c->body->object));
  }
  const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
  if (objectHears(b->object)) return true;
  for (const ColliderRecord* c : b->solids)
    if (c->object != b->object && objectHears(c->object)) return true;
  return false;
}

bool PhysicsWorld::Impl::pairSimulated(const btCollisionObject* a, const btCollisionObject* b) const {
  // Bullet would skip kinematic-kinematic and kinematic-static pairs; the game needs them.
  if (!pairAllowed(a, b)) return false;
  const BodyRecord* ba = bodyOfObject(a);
  const BodyRecord* bb = bodyOfObject(b);
  return (ba && ba->body.isActive()) || (bb && bb->body.isActive());
}

ColliderRecord* PhysicsWorld::Impl::colliderOf(const btCollisionObject* o, int childIndex) const {
  if (o->getUserIndex() == kColliderTag) return static_cast<ColliderRecord*>(o->getUserPointer());
  const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
  if (b->solids.size() == 1) return b->solids[0];
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->solids.size()) return b->solids[childIndex];
  return nullptr;
}

bool PhysicsWorld::Impl::live(const ColliderRecord* c) const {
  return c->collider && !c->collider->markedForDestroy() && !doomed(c->object);
}

// ---- contacts ----------------------------------------------------------------------------------

void PhysicsWorld::Impl::purgeTouches(const ColliderRecord* c) {
  std::erase_if(touches, [c](const Touch& t) { return t.a == c || t.b == c; });
}

namespace {
struct ConvexPart {
  const btConvexShape* shape;
  btTransform pose;
  int child;
};

// The convex pieces of an object's shape in world space; at most a handful per object.
template <class F>
void eachConvexPart(const btCollisionObject* o, F&& f) {
  const btCollisionShape* s = o->getCollisionShape();
  if (!s) return;
  if (s->isCompound()) {
    const auto* c = static_cast<const btCompoundShape*>(s);
    for (int i = 0; i < c->getNumChildShapes(); ++i)
      if (c->getChildShape(i)->isConvex())
        f(ConvexPart{static_cast<const btConvexShape*>(c->getChildShape(i)),
                     o->getWorldTransform() * c->getChildTransform(i), i});
  } else if (s->isConvex()) {
    f(ConvexPart{static_cast<const btConvexShape*>(s), o->getWorldTransform(), -1});
  }
}

enum class Overlap { Apart, Touching, Unknown };

// Exact answers for the common cases, so that the distance query runs only for the few pairs
// that are near the surface of a volume. `gap` is the distance under which shapes touch.
Overlap quickOverlap(const ConvexPart& p0, const ConvexPart& p1, btScalar gap) {
  const ConvexPart* box = p0.shape->getShapeType() == BOX_SHAPE_PROXYTYPE   ? &p0
                          : p1.shape->getShapeType() == BOX_SHAPE_PROXYTYPE ? &p1
                                                                            : nullptr;
  if (!box) {
    btVector3 lo0, hi0, lo1, hi1;
    p0.shape->getAabb(p0.pose, lo0, hi0);
    p1.shape->getAabb(p1.pose, lo1, hi1);
    const btVector3 g(gap, gap, gap);
    return TestAabbAgainstAabb2(lo0 - g, hi0 + g, lo1, hi1) ? Overlap::Unknown : Overlap::Apart;
  }
  const ConvexPart& other = box == &p0 ? p1 : p0;
  const btVector3 half = static_cast<const btBoxShape*>(box->shape)->getHalfExtentsWithMargin();
  // The other shape in the box's frame, where the box is centred and axis-aligned.
  const btTransform local = box->pose.inverseTimes(other.pose);
  if (other.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    const btVector3 c = local.getOrigin();
    const btVector3 nearest(std::clamp(c.x(), -half.x(), half.x()), std::clamp(c.y(), -half.y(), half.y()),
                            std::clamp(c.z(), -half.z(), half.z()));
    const btScalar reach = static_cast<const btSphereShape*>(other.shape)->getRadius() + gap;
    return (c - nearest).length2() <= reach * reach ? Overlap::Touching : Overlap::Apart;
  }
  btVector3 lo, hi;
  other.shape->getAabb(local, lo, hi);
  const btVector3 g(gap, gap, gap);
  if (!TestAabbAgainstAabb2(-half - g, half + g, lo, hi)) return Overlap::Apart;
  // Wholly inside the volume: the usual case for a player standing in a large pitch volume.
  if (lo.x() >= -half.x() && lo.y() >= -half.y() && lo.z() >= -half.z() && hi.x() <= half.x() && hi.y() <= half.y() &&
      hi.z() <= half.z())
    return Overlap::Touching;
  return Overlap::Unknown;
}
}  // namespace

// A trigger wants to know only whether something is inside it. Bullet's contact manifolds for a
// capsule deep inside a large volume run the penetration solver every step, which made the
// pitch volumes the most expensive part of a match; a plain distance query on the broadphase
// pairs answers the same question for a fraction of the cost.
void PhysicsWorld::Impl::collectTriggerOverlaps(uint32_t& seq) {
  btBroadphasePairArray& pairs = dynamics.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    if (!isTriggerObject(o0) && !isTriggerObject(o1)) continue;
    if (!pairSimulated(o0, o1)) continue;
    // Two that stand where they stood at the last step overlap as they did then.
    const bool still = standing(o0) && standing(o1);
    eachConvexPart(o0, [&](const ConvexPart& p0) {
      ColliderRecord* c0 = colliderOf(o0, p0.child);
      if (!c0) return;
      eachConvexPart(o1, [&](const ConvexPart& p1) {
        ColliderRecord* c1 = colliderOf(o1, p1.child);
        if (!c1 || c0 == c1 || !layersCollide(c0->object->layer(), c1->object->layer())) return;
        const uint64_t key =
            c0->serial < c1->serial ? pairKey(c0->serial, c1->serial) : pairKey(c1->serial, c0->serial);
        const Overlap quick = still ? (touchedLastStep(key) ? Overlap::Touching : Overlap::Apart)
                                    : quickOverlap(p0, p1, settings.contactOffset);
        if (quick == Overlap::Apart) return;
        if (quick == Overlap::Unknown) {
          ++distanceQueries;
          // The query measures between the shapes' cores; a sphere's or capsule's core is its
          // centre or axis, and a box's is the box shrunk by its margin.
          btGjkEpaSolver2::sResults r;
          const bool apart = btGjkEpaSolver2::Distance(p0.shape, p0.pose, p1.shape, p1.pose, btVector3(1, 0, 0), r);
          if (apart && r.distance - p0.shape->getMargin() - p1.shape->getMargin() > settings.contactOffset) return;
        }
        const Vec3 point = toVec((p0.pose.getOrigin() + p1.pose.getOrigin()) * btScalar(0.5));
        if (c0->serial < c1->serial)
          raw.push_back({key, seq++, c0, c1, {point, Vec3{}}});
        else
          raw.push_back({key, seq++, c1, c0, {point, Vec3{}}});
      });
    });
  }
}

bool PhysicsWorld::Impl::touchedLastStep(uint64_t key) const {
  auto it = std::lower_bound(touches.begin(), touches.end(), key, [](const Touch& t, uint64_t k) { return t.key < k; });
  return it != touches.end() && it->key == key;
}

void PhysicsWorld::Impl::collect() {
  raw.clear();
  const int manifolds = dispatcher.getNumManifolds();
  uint32_t seq = 0;
  collectTriggerOverlaps(seq);
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // A pair that stopped being simulated (layers now ignored) keeps its old manifold.
    if (!pairAllowed(o0, o1)) continue;
    for (int k = 0; k < n; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      // The solver also acts on points still slightly apart that would close within the step; a
      // bounce off such a point is a contact too.
      if (p.getDistance() > settings.contactOffset && !(p.getAppliedImpulse() > 0)) continue;
      ColliderRecord* c0 = colliderOf(o0, p.m_index0);
      ColliderRecord* c1 = colliderOf(o1, p.m_index1);
      if (!c0 || !c1 || c0 == c1 || !layersCollide(c0->object->layer(), c1->object->layer())) continue;
      // Bullet's normal points from body 1 toward body 0.
      const Vec3 point = toVec((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5));
      const Vec3 normal = toVec(p.m_normalWorldOnB);
      if (c0->serial < c1->serial)
        raw.push_back({pairKey(c0->serial, c1->serial), seq++, c0, c1, {point, normal}});
      else
        raw.push_back({pairKey(c1->serial, c0->serial), seq++, c1, c0, {point, -normal}});
    }
  }
  std::sort(raw.begin(), raw.end(),
            [](const RawPoint& x, const RawPoint& y) { return x.key != y.key ? x.key < y.key : x.seq < y.seq; });

  current.clear();
  points.clear();
  for (size_t i = 0; i < raw.size();) {
    Touch t;
    t.key = raw[i].key;
    t.a = raw[i].a;
    t.b = raw[i].b;
    t.trigger = t.a->trigger || t.b->trigger;
    const btVector3 va = t.a->body ? t.a->body->preVelocity : btVector3(0, 0, 0);
    const btVector3 vb = t.b->body ? t.b->body->preVelocity : btVector3(0, 0, 0);
    t.relativeVelocity = toVec(vb - va);
    t.first = static_cast<uint32_t>(points.size());
    size_t j = i;
    for (; j < raw.size() && raw[j].key == t.key; ++j)
      if (!t.trigger) points.push_back(raw[j].cp);
    t.count = static_cast<uint32_t>(points.size()) - t.first;
    current.push_back(t);
    i = j;
  }

  events.clear();
  size_t i = 0, j = 0;
  while (i < touches.size() || j < current.size()) {
    if (j == current.size() || (i < touches.size() && touches[i].key < current[j].key)) {
      Event e{EventKind::Exit, touches[i++]};
      e.touch.count = 0;
      events.push_back(e);
    } else if (i == touches.size() || current[j].key < touches[i].key) {
      events.push_back({EventKind::Enter, current[j++]});
    } else {
      events.push_back({EventKind::Stay, current[j++]});
      ++i;
    }
  }
  touches.swap(current);
}

namespace {

void sendCollision(Component* c, EventKind kind, const Collision& col) {
  switch (kind) {
    case EventKind::Enter:
      c->onCollisionEnter(col);
      break;
    case EventKind::Stay:
      c->onCollisionStay(col);
      break;
    case EventKind::Exit:
      c->onCollisionExit(col);
      break;
  }
}

void sendTrigger(Component* c, EventKind kind, Collider* other) {
  switch (kind) {
    case EventKind::Enter:
      c->onTriggerEnter(other);
      break;
    case EventKind::Stay:
      c->onTriggerStay(other);
      break;
    case EventKind::Exit:
      c->onTriggerExit(other);
      break;
  }
}

}  // namespace

namespace {
// Whether a component on the collider's object (or its body's) handles the stay callback.
bool wantsStay(const ColliderRecord* c, uint32_t hook) {
  for (int target = 0; target < 2; ++target) {
    const GameObject* go = c->object;
    if (target == 1) {
      if (!c->body || c->body->object == c->object) break;
      go = c->body->object;
    }
    for (const auto& comp : go->components())
      if (comp->type().hooks & hook) return true;
  }
  return false;
}
}  // namespace

void PhysicsWorld::Impl::dispatch() {
  locked = true;
  for (size_t e = 0; e < events.size(); ++e) {
    const Event& ev = events[e];
    // A pair that stays touching is reported every step; only components that handle stays
    // hear of it, and a pair that nobody listens to costs no callback at all.
    const bool stay = ev.kind == EventKind::Stay;
    const uint32_t stayHook = ev.touch.trigger ? kHookTriggerStay : kHookCollisionStay;
    for (int side = 0; side < 2; ++side) {
      ColliderRecord* self = side == 0 ? ev.touch.a : ev.touch.b;
      ColliderRecord* other = side == 0 ? ev.touch.b : ev.touch.a;
      if (!live(self) || !live(other)) break;
      if (stay && !wantsStay(self, stayHook)) continue;
      if (!ev.touch.trigger) {
        const float sign = side == 0 ? 1.0f : -1.0f;
        scratch.collider = other->collider;
        scratch.gameObject = other->object;
        scratch.rigidbody = other->body ? other->body->rb : nullptr;
        scratch.transform = scratch.rigidbody ? scratch.rigidbody->transform() : other->collider->transform();
        scratch.relativeVelocity = ev.touch.relativeVelocity * sign;
        scratch.contacts.clear();
        for (uint32_t k = 0; k < ev.touch.count; ++k) {
          const ContactPoint& cp = points[ev.touch.first + k];
          scratch.contacts.push_back({cp.point, cp.normal * sign});
        }
      }
      // The collider's object first, then its body's object; a callback may end either party.
      for (int target = 0; target < 2; ++target) {
        GameObject* go = self->object;
        if (target == 1) {
          if (!self->body || self->body->object == self->object) break;
          go = self->body->object;
        }
        for (size_t i = 0; i < go->components().size(); ++i) {
          if (!live(self) || !live(other)) break;
          Component* c = go->components()[i].get();
          if (c->markedForDestroy() || (stay && !(c->type().hooks & stayHook))) continue;
          if (ev.touch.trigger)
            sendTrigger(c, ev.kind, other->collider);
          else
            sendCollision(c, ev.kind, scratch);
        }
      }
    }
  }
  locked = false;
  events.clear();
  deadBodies.clear();
  deadColliders.clear();
}

}  // namespace pitch
