// Bringing Bullet up to date with the scene: shapes built from the colliders, bodies placed and
// parametrised from the rigid bodies, what moved or was edited since the last update, and the
// write-back of simulated bodies to their transforms.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace pitch {

using namespace physics;

namespace {

constexpr float kMinExtent = 1e-4f;
constexpr float kFrameTolerance = 1e-5f;

bool nearlySame(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > kFrameTolerance * kFrameTolerance) return false;
  return std::fabs(a.getRotation().dot(b.getRotation())) > 1 - kFrameTolerance;
}

btTransform poseOf(const Transform* t) { return btTransform(toBt(t->rotation()), toBt(t->position())); }

Vec3 absVec(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool sameVec(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

btVector3 linearFactor(int constraints) {
  return {(constraints & RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
          (constraints & RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
          (constraints & RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 angularFactor(int constraints) {
  return {(constraints & RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
          (constraints & RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
          (constraints & RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// Drag divides the velocity by (1 + drag * dt) each step, which never reverses it however large
// the drag. Bullet damps by pow(1 - d, dt); this is the d that gives the same factor.
btScalar bulletDamping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  const double factor = 1.0 / (1.0 + static_cast<double>(drag) * dt);
  return static_cast<btScalar>(1.0 - std::pow(factor, 1.0 / dt));
}

float minExtent(const ShapeDims& d) {
  switch (d.kind) {
    case 1:
    case 2:
      return d.size.x();
    case 3:
      return std::min({d.size.x(), d.size.y(), d.size.z()});
    default:
      return 0;
  }
}

}  // namespace

namespace physics {

namespace {
bool samePose(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}
}  // namespace

void DynamicsWorld::refreshAabb(btCollisionObject* o) {
  updateSingleAabb(o);
  if (BoundsMemo* m = memoOf(o)) {
    m->at = o->getWorldTransform();
    m->valid = true;
  }
  noteMoved(o);
}

void DynamicsWorld::noteMoved(btCollisionObject* o) {
  BoundsMemo* m = memoOf(o);
  if (!m || m->moved) return;
  m->moved = true;
  moved_.push_back(m);
}

void DynamicsWorld::settle() {
  for (BoundsMemo* m : moved_) m->moved = false;
  moved_.clear();
}

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
  m_predictiveManifolds.reserve(64);
  moved_.reserve(256);
  stepped_.reserve(256);
}

void DynamicsWorld::insertProxy(btCollisionObject* o) {
  btVector3 lo, hi;
  o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
  const btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  o->setBroadphaseHandle(m_broadphasePairCache->createProxy(lo - pad, hi + pad, o->getCollisionShape()->getShapeType(),
                                                            o, btBroadphaseProxy::DefaultFilter,
                                                            btBroadphaseProxy::AllFilter, m_dispatcher1));
  if (BoundsMemo* m = memoOf(o)) {
    m->at = o->getWorldTransform();
    m->valid = true;
  }
  noteMoved(o);
}

void DynamicsWorld::removeProxy(btCollisionObject* o) {
  btBroadphaseProxy* p = o->getBroadphaseHandle();
  if (!p) return;
  m_broadphasePairCache->getOverlappingPairCache()->cleanProxyFromPairs(p, m_dispatcher1);
  m_broadphasePairCache->destroyProxy(p, m_dispatcher1);
  o->setBroadphaseHandle(nullptr);
}

void DynamicsWorld::forgetPairs(btCollisionObject* o) {
  if (btBroadphaseProxy* p = o->getBroadphaseHandle())
    m_broadphasePairCache->getOverlappingPairCache()->cleanProxyFromPairs(p, m_dispatcher1);
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  // As Bullet's own, except that the list is emptied in place: Bullet frees its storage each step.
  for (int i = 0; i < m_predictiveManifolds.size(); ++i) m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
  m_predictiveManifolds.resize(0);
  if (m_nonStaticRigidBodies.size() > 0)
    createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(), timeStep);
}

void DynamicsWorld::updateAabbs() {
  // Only what can move is looked at: scenery is never walked here, and its bounds are remade by
  // hand when game code moves it. A body that stands still (asleep, or kinematic and not moved)
  // keeps its bounds but is still handed to the broadphase, which then keeps it among the moving
  // proxies: left alone for two steps it would be moved to the tree of fixed ones, and back at its
  // next move, freeing and making tree nodes each time.
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    updateMover(body);
    if (body->getUserIndex() != kBodyTag) continue;
    for (ColliderRecord* t : static_cast<BodyRecord*>(body->getUserPointer())->triggers)
      if (t->inWorld) updateMover(&t->object3d);
  }
}

void DynamicsWorld::updateMover(btCollisionObject* o) {
  // A body asleep, or a kinematic one that did not move, keeps its bounds.
  bool still = !o->isActive();
  if (!still && o->isKinematicObject()) {
    const BoundsMemo* m = memoOf(o);
    still = m && m->valid && samePose(m->at, o->getWorldTransform());
  }
  if (!still) {
    refreshAabb(o);
    return;
  }
  static_cast<Broadphase*>(m_broadphasePairCache)->hold(o->getBroadphaseHandle(), m_dispatcher1);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  // Bullet's own walk over its bodies at the start of a step also keeps every body of ours within
  // its spin limit and notes what the contacts and the write-back need of the state the step
  // starts from, so the update before the step only looks at what was edited, pushed or moved.
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->getUserIndex() == kBodyTag) {
      auto* b = static_cast<BodyRecord*>(body->getUserPointer());
      clampAngular(*b);
      b->preVelocity = body->getLinearVelocity();
      b->awake = body->isActive();
    }
    if (body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
    if (timeStep != 0 && samePose(body->getInterpolationWorldTransform(), body->getWorldTransform())) {
      const btVector3 zero(0, 0, 0);
      body->setLinearVelocity(zero);
      body->setAngularVelocity(zero);
      body->setInterpolationLinearVelocity(zero);
      body->setInterpolationAngularVelocity(zero);
      continue;
    }
    body->saveKinematicState(timeStep);
  }
}

void DynamicsWorld::synchronizeMotionStates() {
  // No body here has a motion state to update: Bullet's walk after the step picks the bodies to
  // write back instead, those that moved or may have (awake at either end of the step, or moved
  // to a target).
  stepped_.clear();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->getUserIndex() != kBodyTag) continue;
    auto* b = static_cast<BodyRecord*>(body->getUserPointer());
    if (body->isActive() || b->awake || b->moveWrite) stepped_.push_back(b);
  }
}

Broadphase::Broadphase() {
  m_deferedcollide = true;
  moved_.reserve(256);
}

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                           void* userPtr, int group, int mask, btDispatcher* dispatcher) {
  btBroadphaseProxy* p = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher);
  moved_.push_back(static_cast<btDbvtProxy*>(p));
  return p;
}

void Broadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  std::erase(moved_, static_cast<btDbvtProxy*>(proxy));
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void Broadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* dispatcher) {
  auto* p = static_cast<btDbvtProxy*>(proxy);
  const btDbvtNode* leaf = p->leaf;
  const btVector3 lo = leaf->volume.Mins(), hi = leaf->volume.Maxs();
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
  // Only a leaf that moved or grew can meet something new.
  if (p->leaf != leaf || p->leaf->volume.Mins() != lo || p->leaf->volume.Maxs() != hi) moved_.push_back(p);
}

void Broadphase::hold(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto* p = static_cast<btDbvtProxy*>(proxy);
  const btVector3 lo = p->m_aabbMin, hi = p->m_aabbMax;
  if (p->stage == STAGECOUNT || !p->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) {
    setAabb(proxy, lo, hi, dispatcher);
    return;
  }
  // What Bullet's setAabb does with the bounds a moving proxy already has, whose tree update
  // finds nothing to do: the proxy goes to the head of the current stage's list.
  ++m_updates_call;
  btDbvtProxy*& from = m_stageRoots[p->stage];
  if (p->links[0])
    p->links[0]->links[1] = p->links[1];
  else
    from = p->links[1];
  if (p->links[1]) p->links[1]->links[0] = p->links[0];
  p->stage = m_stageCurrent;
  btDbvtProxy*& to = m_stageRoots[m_stageCurrent];
  p->links[0] = nullptr;
  p->links[1] = to;
  if (to) to->links[0] = p;
  to = p;
}

void Broadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  struct Finder final : btDbvt::ICollide {
    Broadphase* bp = nullptr;
    btDbvtProxy* proxy = nullptr;
    void Process(const btDbvtNode* n) override {
      auto* other = static_cast<btDbvtProxy*>(n->data);
      if (other == proxy) return;
      bp->m_paircache->addOverlappingPair(other, proxy);
      ++bp->m_newpairs;
    }
  } finder;
  finder.bp = this;
  std::sort(moved_.begin(), moved_.end(),
            [](const btDbvtProxy* a, const btDbvtProxy* b) { return a->m_uniqueId < b->m_uniqueId; });
  moved_.erase(std::unique(moved_.begin(), moved_.end()), moved_.end());
  for (btDbvtProxy* p : moved_) {
    finder.proxy = p;
    m_sets[0].collideTV(m_sets[0].m_root, p->leaf->volume, finder);
    m_sets[1].collideTV(m_sets[1].m_root, p->leaf->volume, finder);
  }
  moved_.clear();
  // Bullet's own pass then only tidies: the trees' balance, proxies that stood still moved to the
  // fixed tree, pairs whose bounds came apart dropped.
  m_deferedcollide = false;
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
  m_deferedcollide = true;
}

bool ShapeDims::sameAs(const ShapeDims& o) const {
  return kind == o.kind && axis == o.axis && (size - o.size).length2() < kMinExtent * kMinExtent * 1e-2f;
}

}  // namespace physics

// ---- shapes and placement ------------------------------------------------------------------------

ShapeDims PhysicsWorld::Impl::dimsOf(const Collider& c, Vec3 s) const {
  ShapeDims d;
  d.kind = static_cast<int>(c.shape()) + 1;
  switch (c.shape()) {
    case ColliderShape::Sphere: {
      const float r = std::fabs(static_cast<const SphereCollider&>(c).radius()) * std::max({s.x, s.y, s.z});
      d.size.setValue(std::max(r, kMinExtent), 0, 0);
      break;
    }
    case ColliderShape::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      d.axis = std::clamp(cap.direction(), 0, 2);
      const float along = s[d.axis];
      const float across = std::max(s[(d.axis + 1) % 3], s[(d.axis + 2) % 3]);
      const float r = std::max(std::fabs(cap.radius()) * across, kMinExtent);
      d.size.setValue(r, std::max(std::fabs(cap.height()) * along - 2 * r, 0.0f), 0);
      break;
    }
    case ColliderShape::Box: {
      const Vec3 h = Vec3::scale(absVec(static_cast<const BoxCollider&>(c).size()), s) * 0.5f;
      d.size.setValue(std::max(h.x, kMinExtent), std::max(h.y, kMinExtent), std::max(h.z, kMinExtent));
      break;
    }
  }
  return d;
}

void PhysicsWorld::Impl::buildShape(ColliderRecord& c) {
  // The shape is rebuilt in place only while nothing in the Bullet world uses it: callers take the
  // owner out first or rebuild the body before the next step.
  const ShapeDims& d = c.dims;
  switch (d.kind) {
    case 1:
      c.shape = &c.storage.emplace<btSphereShape>(d.size.x());
      break;
    case 2:
      if (d.axis == 0)
        c.shape = &c.storage.emplace<btCapsuleShapeX>(d.size.x(), d.size.y());
      else if (d.axis == 2)
        c.shape = &c.storage.emplace<btCapsuleShapeZ>(d.size.x(), d.size.y());
      else
        c.shape = &c.storage.emplace<btCapsuleShape>(d.size.x(), d.size.y());
      break;
    default:
      c.shape = &c.storage.emplace<btBoxShape>(d.size);
      break;
  }
}

void PhysicsWorld::Impl::placeOwnObject(ColliderRecord& c) {
  const Transform* t = c.collider->transform();
  c.object3d.setWorldTransform(btTransform(toBt(t->rotation()), toBt(t->transformPoint(c.collider->center()))));
  refreshBounds(c.object3d, c.inWorld);
}

void PhysicsWorld::Impl::refreshBounds(btCollisionObject& o, bool inWorld) {
  // The step itself recomputes the bounds of every awake object; only sleeping scenery, or a
  // query made between steps, needs them now.
  if (!inWorld) return;
  if (stepPending && o.isActive()) {
    // The pose moved: the step's own pass will see it differs from where its bounds were made.
    return;
  }
  dynamics.refreshAabb(&o);
}

btTransform PhysicsWorld::Impl::localFrame(const ColliderRecord& c, const BodyRecord& b) const {
  const Transform* ct = c.collider->transform();
  const Transform* bt = b.rb->transform();
  if (ct == bt)
    return btTransform(btQuaternion::getIdentity(), toBt(Vec3::scale(ct->lossyScale(), c.collider->center())));
  const Quat inv = Quat::inverse(bt->rotation());
  const Vec3 p = inv * (ct->transformPoint(c.collider->center()) - bt->position());
  return btTransform(toBt(inv * ct->rotation()), toBt(p));
}

BodyRecord* PhysicsWorld::Impl::findBody(const Collider* c) const {
  for (const Transform* t = c->transform(); t; t = t->parent()) {
    Rigidbody* rb = t->gameObject()->getComponent<Rigidbody>();
    if (rb && rb->rec_ && rb->physics_ == &owner) return rb->rec_;
  }
  return nullptr;
}

void PhysicsWorld::Impl::detach(ColliderRecord& c) {
  purgeTouches(&c);
  if (BodyRecord* b = c.body) {
    std::erase(c.trigger ? b->triggers : b->solids, &c);
    c.body = nullptr;
    // The body must not keep using a shape that may be about to go.
    if (!c.trigger) rebuildBody(*b);
  }
  if (c.inWorld) {
    dynamics.removeProxy(&c.object3d);
    c.inWorld = false;
  }
}

void PhysicsWorld::Impl::resolve(ColliderRecord& c) {
  c.pendingResolve = false;
  if (!c.collider) return;
  detach(c);
  Collider& col = *c.collider;
  BodyRecord* b = findBody(&col);
  c.trigger = col.isTrigger();
  c.body = b;
  c.seenChange = col.transform()->changeCount();
  c.scale = absVec(col.transform()->lossyScale());
  c.center = col.center();
  c.dims = dimsOf(col, c.scale);
  buildShape(c);
  c.friction = col.friction();
  c.bounciness = col.bounciness();
  if (b && !c.trigger) {
    b->solids.insert(
        std::upper_bound(b->solids.begin(), b->solids.end(), &c,
                         [](const ColliderRecord* x, const ColliderRecord* y) { return x->serial < y->serial; }),
        &c);
    b->shapeDirty = true;
    markBody(*b);
    return;
  }
  // Static scenery, or a trigger (a trigger never pushes, so it stays out of its body's shape and
  // follows its own transform, which the body writes every step).
  int flags = b ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object3d.setCollisionFlags(flags);
  c.valid = false;  // new shape: bounds to remake
  c.object3d.setCollisionShape(c.shape);
  c.object3d.setFriction(col.friction());
  c.object3d.setRestitution(col.bounciness());
  placeOwnObject(c);
  dynamics.insertProxy(&c.object3d);
  c.inWorld = true;
  // Its pairs are filtered by the layer it has now.
  c.layerSeen = c.object->layer();
  c.object3d.forceActivationState(b ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  if (b) b->triggers.push_back(&c);
}

void PhysicsWorld::Impl::syncCollider(ColliderRecord& c) {
  Collider& col = *c.collider;
  if (col.isTrigger() != c.trigger) {
    resolve(c);
    return;
  }
  Transform* t = col.transform();
  const uint32_t change = t->changeCount();
  const bool moved = change != c.seenChange;
  const bool recentred = !sameVec(col.center(), c.center);
  if (moved) {
    c.seenChange = change;
    c.scale = absVec(t->lossyScale());
    // Moved under or out from under a body? Only a collider away from its body's own object can be.
    if ((!c.body || c.body->object != c.object) && findBody(&col) != c.body) {
      resolve(c);
      return;
    }
  }
  c.center = col.center();
  const ShapeDims d = dimsOf(col, c.scale);
  const bool reshaped = !d.sameAs(c.dims);
  const bool material = col.friction() != c.friction || col.bounciness() != c.bounciness;
  c.friction = col.friction();
  c.bounciness = col.bounciness();
  // A shape of the same kind (a capsule turned to another axis too) is remade where it stands:
  // whatever holds it (a body, a compound, its own object, Bullet's pairs) goes on holding it, and
  // only its bounds and mass change.
  const bool inPlace = reshaped && d.kind == c.dims.kind;
  if (c.body && !c.trigger) {
    BodyRecord& b = *c.body;
    if (reshaped) {
      c.dims = d;
      buildShape(c);
      if (inPlace)
        b.refit = true;
      else
        b.shapeDirty = true;
      markBody(b);
    } else if ((moved || recentred) && !b.shapeDirty && !nearlySame(localFrame(c, b), c.local)) {
      // Moved within the body, or its centre was edited.
      b.refit = true;
      markBody(b);
    }
    if (material && !b.solids.empty() && b.solids.front() == &c) {
      b.body.setFriction(col.friction());
      b.body.setRestitution(col.bounciness());
    }
    return;
  }
  if (inPlace) {
    c.dims = d;
    c.valid = false;
    buildShape(c);
    if (c.inWorld) dynamics.forgetPairs(&c.object3d);
    placeOwnObject(c);
  } else if (reshaped) {
    dynamics.removeProxy(&c.object3d);
    c.inWorld = false;
    c.dims = d;
    c.valid = false;
    buildShape(c);
    c.object3d.setCollisionShape(c.shape);
    placeOwnObject(c);
    dynamics.insertProxy(&c.object3d);
    c.inWorld = true;
    c.object3d.forceActivationState(c.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  } else if (moved || recentred) {
    placeOwnObject(c);
  }
  if (material) {
    c.object3d.setFriction(col.friction());
    c.object3d.setRestitution(col.bounciness());
  }
}

// ---- bodies ------------------------------------------------------------------------------------

void PhysicsWorld::Impl::rebuildBody(BodyRecord& b) {
  if (b.inWorld) {
    dynamics.removeRigidBody(&b.body);
    b.inWorld = false;
  }
  if (!b.rb) return;
  const size_t n = b.solids.size();
  for (ColliderRecord* c : b.solids) c->local = localFrame(*c, b);
  btCollisionShape* shape = &emptyShape;
  b.offset = btTransform::getIdentity();
  if (n == 1) {
    // One shape: no compound; the body's frame sits at the shape's centre instead.
    shape = b.solids[0]->shape;
    b.offset = b.solids[0]->local;
    b.compound.reset();
  } else if (n > 1) {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(n));
    for (ColliderRecord* c : b.solids) b.compound->addChildShape(c->local, c->shape);
    shape = b.compound.get();
  } else {
    b.compound.reset();
  }
  b.offsetInverse = b.offset.inverse();
  b.valid = false;
  b.body.setCollisionShape(shape);
  b.layerObject = n == 1 ? b.solids[0]->object : b.object;
  if (n > 0) {
    b.body.setFriction(b.solids[0]->collider->friction());
    b.body.setRestitution(b.solids[0]->collider->bounciness());
  }
  b.paramsApplied = false;  // mass properties depend on the shape
  applyParams(b, lastDt);
  teleport(b, poseOf(b.rb->transform()));
  b.seenChange = b.rb->transform()->changeCount();
  dynamics.addRigidBody(&b.body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.inWorld = true;
  b.layerSeen = b.layerObject->layer();
  b.shapeDirty = false;
  b.refit = false;
}

void PhysicsWorld::Impl::refitBody(BodyRecord& b) {
  // The same shapes, resized or moved within the body: the body stays in the broadphase.
  b.refit = false;
  for (ColliderRecord* c : b.solids) c->local = localFrame(*c, b);
  if (b.compound) {
    for (size_t i = 0; i < b.solids.size(); ++i)
      b.compound->updateChildTransform(static_cast<int>(i), b.solids[i]->local, false);
    b.compound->recalculateLocalAabb();
  } else if (b.solids.size() == 1) {
    b.offset = b.solids[0]->local;
  }
  b.offsetInverse = b.offset.inverse();
  b.valid = false;
  // Contact points are kept in the body's own frame, where the old shape's surface was.
  if (b.inWorld) dynamics.forgetPairs(&b.body);
  b.paramsApplied = false;  // mass properties and the continuous-collision radius follow the shape
  applyParams(b, lastDt);
  teleport(b, poseOf(b.rb->transform()));
  b.seenChange = b.rb->transform()->changeCount();
}

void PhysicsWorld::Impl::applyParams(BodyRecord& b, float dt) {
  const Rigidbody& r = *b.rb;
  const bool kinematic = r.isKinematic();
  const float mass = std::max(r.mass(), 1e-7f);
  const bool changed = !b.paramsApplied || kinematic != b.kinematic || mass != b.mass ||
                       r.useGravity() != b.useGravity || r.constraints() != b.constraints;
  const bool damping = !b.paramsApplied || r.drag() != b.drag || r.angularDrag() != b.angularDrag || dt != b.dampingDt;
  if (changed) {
    const bool kindChanged = b.paramsApplied && kinematic != b.kinematic;
    // The body keeps its proxy and its pairs; only what Bullet worked out for it under the old
    // kind (contact points, collision algorithms) is dropped.
    if (b.inWorld && kindChanged) dynamics.forgetPairs(&b.body);
    btVector3 inertia(0, 0, 0);
    const btCollisionShape* shape = b.body.getCollisionShape();
    if (!kinematic) {
      if (shape == &emptyShape)
        inertia.setValue(mass, mass, mass);
      else
        shape->calculateLocalInertia(mass, inertia);
    }
    // Bullet marks a zero-mass body static; a kinematic body is not, or it would not follow its
    // transform with a velocity that pushes what it meets.
    b.body.setMassProps(kinematic ? 0 : mass, inertia);
    int flags =
        b.body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body.setCollisionFlags(flags);
    b.body.setFlags(b.body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body.setGravity(kinematic || !r.useGravity() ? btVector3(0, 0, 0) : toBt(settings.gravity));
    if (kinematic) {
      // Kinematic bodies stay awake so that their contacts are always reported.
      b.body.forceActivationState(DISABLE_DEACTIVATION);
      b.body.setInterpolationWorldTransform(b.body.getWorldTransform());
    } else if (kindChanged || !b.paramsApplied) {
      b.body.forceActivationState(ACTIVE_TAG);
    }
    b.body.setLinearFactor(linearFactor(r.constraints()));
    b.body.setAngularFactor(angularFactor(r.constraints()));
    // Continuous collision keeps a shot ball from passing through thin boards in one step.
    float extent = 0;
    for (const ColliderRecord* c : b.solids) {
      const float e = minExtent(c->dims);
      extent = extent == 0 ? e : std::min(extent, e);
    }
    b.body.setCcdMotionThreshold(kinematic ? 0 : extent);
    b.body.setCcdSweptSphereRadius(extent * 0.8f);
    b.body.updateInertiaTensor();
    if (kindChanged) b.valid = false;
    b.kinematic = kinematic;
    b.mass = mass;
    b.useGravity = r.useGravity();
    b.constraints = r.constraints();
  }
  if (damping) {
    b.body.setDamping(bulletDamping(r.drag(), dt), bulletDamping(r.angularDrag(), dt));
    b.drag = r.drag();
    b.angularDrag = r.angularDrag();
    b.dampingDt = dt;
  }
  b.paramsApplied = true;
}

void PhysicsWorld::Impl::teleport(BodyRecord& b, const btTransform& objectPose) {
  const btTransform frame = objectPose * b.offset;
  b.body.setWorldTransform(frame);
  // With the previous pose equal to the new one, Bullet infers no velocity from the jump.
  b.body.setInterpolationWorldTransform(frame);
  if (!b.kinematic) {
    b.body.activate(true);
    // A kinematic body has no inertia to turn with it.
    b.body.updateInertiaTensor();
  }
  refreshBounds(b.body, b.inWorld);
}

void physics::clampAngular(BodyRecord& b) {
  if (b.kinematic || !b.rb) return;
  const float limit = b.rb->maxAngularVelocity();
  const btVector3 w = b.body.getAngularVelocity();
  const btScalar len2 = w.length2();
  if (limit >= 0 && len2 > limit * limit) b.body.setAngularVelocity(w * (limit / std::sqrt(len2)));
}

void PhysicsWorld::Impl::syncBody(BodyRecord& b, float dt, bool forStep) {
  if (b.shapeDirty)
    rebuildBody(b);
  else if (b.refit)
    refitBody(b);
  applyParams(b, dt);
  Rigidbody& r = *b.rb;
  Transform* t = r.transform();
  const uint32_t change = t->changeCount();
  if (change != b.seenChange) {
    teleport(b, poseOf(t));
    b.seenChange = change;
  }
  if (r.hasMovePosition_ || r.hasMoveRotation_) {
    const btTransform now = b.body.getWorldTransform() * b.offsetInverse;
    const btTransform target(r.hasMoveRotation_ ? toBt(r.moveRotation_.normalized()) : now.getRotation(),
                             r.hasMovePosition_ ? toBt(r.movePosition_) : now.getOrigin());
    if (b.kinematic) {
      // Only the current pose moves: Bullet sweeps from the previous one and derives the velocity.
      b.body.setWorldTransform(target * b.offset);
      refreshBounds(b.body, b.inWorld);
    } else {
      teleport(b, target);
    }
    b.moveWrite = true;
    r.hasMovePosition_ = r.hasMoveRotation_ = false;
  }
  if (!forStep) return;
  if (b.kinematic) {
    r.clearQueued();
  } else {
    const btVector3 dv = toBt(r.linearRate_ * dt + r.linearKick_) * b.body.getLinearFactor();
    const btVector3 angularImpulse = toBt(r.torque_ * dt + r.angularImpulse_);
    const btVector3 dw =
        (b.body.getInvInertiaTensorWorld() * angularImpulse + toBt(r.angularRate_ * dt + r.angularKick_)) *
        b.body.getAngularFactor();
    r.clearQueued();
    if (!dv.isZero() || !dw.isZero()) {
      b.body.setLinearVelocity(b.body.getLinearVelocity() + dv);
      b.body.setAngularVelocity(b.body.getAngularVelocity() + dw);
      b.body.activate(true);
    }
  }
}

void PhysicsWorld::Impl::writeBack(BodyRecord& b) {
  if (!b.inWorld) return;
  if (b.kinematic) {
    if (!b.moveWrite) return;
  } else {
    // A body that fell asleep in this step still has this step's last bit of motion to write.
    const bool active = b.body.isActive();
    const bool write = active || b.awake || b.moveWrite;
    b.awake = active;
    if (!write) return;
    clampAngular(b);
  }
  b.moveWrite = false;
  Transform* t = b.rb->transform();
  const btTransform pose = b.body.getWorldTransform() * b.offsetInverse;
  // Our own write is no edit of the body or of its solids: nothing for the next update to look at.
  writing = &b;
  t->setPositionAndRotation(toVec(pose.getOrigin()), toQuat(pose.getRotation()));
  writing = nullptr;
  // Our own write is not a teleport; a solid on a child object moved along with the body.
  b.seenChange = t->changeCount();
  for (ColliderRecord* c : b.solids) c->seenChange = c->collider->transform()->changeCount();
}

void PhysicsWorld::Impl::sync(bool forStep) {
  stepPending = forStep;
  for (size_t i = 0; i < pendingResolve.size(); ++i)
    if (pendingResolve[i]->pendingResolve) resolve(*pendingResolve[i]);
  pendingResolve.clear();
  if (forStep) {
    for (size_t i = 0; i < constantForces.size(); ++i) {
      ConstantForce* cf = constantForces[i];
      Rigidbody* rb = cf->getComponent<Rigidbody>();
      if (!rb || !rb->rec_) continue;
      rb->addForce(cf->force);
      rb->addRelativeForce(cf->relativeForce);
      rb->addTorque(cf->torque);
      rb->addRelativeTorque(cf->relativeTorque);
    }
  }
  if (forStep && lastDt != dampedDt) {
    // Drag is applied per step: a new step length re-parametrises every body.
    dampedDt = lastDt;
    for (auto& b : bodies) markBody(*b);
  }
  // Only what was moved or edited since the last update: scenery nobody touches is never walked.
  // The lists may grow while they are worked through.
  for (size_t i = 0; i < dirtyColliders.size(); ++i) {
    ColliderRecord& c = *dirtyColliders[i];
    c.queued = false;
    if (!c.collider) continue;
    syncCollider(c);
    refreshLayer(c.object3d, c.layerSeen, c.object->layer(), c.inWorld);
    if (c.body && c.body->layerObject == c.object) markBody(*c.body);  // its layer is this collider's
  }
  dirtyColliders.clear();
  // Bodies edited, pushed or moved: a step hands them their forces too, while an update for a
  // query leaves the forces queued for the step.
  heldBodies.clear();
  for (size_t i = 0; i < dirtyBodies.size(); ++i) {
    BodyRecord& b = *dirtyBodies[i];
    b.queued = false;
    if (!b.rb) continue;
    syncBody(b, lastDt, forStep);
    refreshLayer(b.body, b.layerSeen, b.layerObject->layer(), b.inWorld);
    if (!forStep && b.rb->hasQueued()) {
      b.queued = true;
      heldBodies.push_back(&b);
    }
  }
  dirtyBodies.swap(heldBodies);
  heldBodies.clear();
  if (matrixChanged) refreshLayers();
  stepPending = false;
}

void PhysicsWorld::Impl::refreshLayer(btCollisionObject& o, int& seen, int layer, bool inWorld) {
  // Pairs the matrix filtered out never formed; an object whose layer changed is tested against
  // everything at the next step, so that the pairs it may now have form.
  if (seen == layer) return;
  seen = layer;
  if (!inWorld || !o.getBroadphaseHandle()) return;
  broadphase.retest(o.getBroadphaseHandle());
  dynamics.noteMoved(&o);
}

void PhysicsWorld::Impl::markCollider(ColliderRecord& c) {
  if (c.queued) return;
  c.queued = true;
  dirtyColliders.push_back(&c);
}

void PhysicsWorld::Impl::markBody(BodyRecord& b) {
  if (b.queued) return;
  b.queued = true;
  dirtyBodies.push_back(&b);
}

void PhysicsWorld::Impl::watch(Transform* t, BodyRecord* b, ColliderRecord* c) {
  std::unique_ptr<Watch>& w = watches[t];
  if (!w) {
    w = std::make_unique<Watch>();
    w->impl = this;
    t->setWatcher(w.get());
  }
  if (b) w->body = b;
  if (c) w->colliders.push_back(c);
}

void PhysicsWorld::Impl::unwatch(Transform* t, const BodyRecord* b, const ColliderRecord* c) {
  auto it = watches.find(t);
  if (it == watches.end()) return;
  Watch& w = *it->second;
  if (b && w.body == b) w.body = nullptr;
  if (c) std::erase(w.colliders, c);
  if (w.body || !w.colliders.empty()) return;
  if (t->watcher() == &w) t->setWatcher(nullptr);
  watches.erase(it);
}

void physics::Watch::placementChanged(Transform&) {
  const BodyRecord* writing = impl->writing;
  if (body && body != writing) impl->markBody(*body);
  for (ColliderRecord* c : colliders)
    if (!writing || c->body != writing || c->trigger) impl->markCollider(*c);
}

void physics::Watch::layerChanged(Transform& t) { placementChanged(t); }

void PhysicsWorld::Impl::refreshLayers() {
  // A new matrix: every object is tested against everything at the next step.
  matrixChanged = false;
  for (auto& c : colliders) {
    c->layerSeen = -1;
    if (c->collider) refreshLayer(c->object3d, c->layerSeen, c->object->layer(), c->inWorld);
  }
  for (auto& b : bodies) {
    b->layerSeen = -1;
    if (b->rb) refreshLayer(b->body, b->layerSeen, b->layerObject->layer(), b->inWorld);
  }
}

}  // namespace pitch
