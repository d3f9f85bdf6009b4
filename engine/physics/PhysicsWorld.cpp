#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace pitch {

using namespace physics;

namespace {

constexpr float kMinExtent = 1e-4f;
constexpr float kFrameTolerance = 1e-5f;
constexpr float kMaxRayLength = 1e6f;

// Two touching materials combine as the average of their friction and of their bounciness (the
// scene values are tuned for that); Bullet's own rule multiplies them, which would make a bouncy
// ball dead on a default floor.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

btDefaultCollisionConstructionInfo configInfo() {
  // Bullet's default pools of 4096 cost megabytes per world; a pitch needs a few hundred pairs, and
  // a pool that runs out falls back to the heap rather than failing.
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

BodyRecord* bodyOfObject(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyTag) return static_cast<BodyRecord*>(o->getUserPointer());
  return static_cast<ColliderRecord*>(o->getUserPointer())->body;
}

int layerOfObject(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyTag) return static_cast<BodyRecord*>(o->getUserPointer())->layerObject->layer;
  return static_cast<ColliderRecord*>(o->getUserPointer())->object->layer;
}

bool nearlySame(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > kFrameTolerance * kFrameTolerance) return false;
  return std::fabs(a.getRotation().dot(b.getRotation())) > 1 - kFrameTolerance;
}

btTransform poseOf(const Transform* t) { return btTransform(toBt(t->rotation()), toBt(t->position())); }

Vec3 absVec(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
bool sameVec(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

uint64_t pairKey(uint32_t low, uint32_t high) { return (static_cast<uint64_t>(low) << 32) | high; }

// Destruction is deferred to the end of the frame and marks only the object named; its children
// go with it, so a collider is doomed when any ancestor is marked.
bool doomed(const GameObject* go) {
  for (const Transform* t = go->transform(); t; t = t->parent())
    if (t->gameObject()->markedForDestroy()) return true;
  return false;
}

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
BoundsMemo* memoOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyTag) return static_cast<BodyRecord*>(o->getUserPointer());
  if (o->getUserIndex() == kColliderTag) return static_cast<ColliderRecord*>(o->getUserPointer());
  return nullptr;
}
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
}

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
  m_predictiveManifolds.reserve(64);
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
  // hand when game code moves it. A standing kinematic object keeps its bounds but is still handed
  // to the broadphase, which then keeps it among the moving proxies: left alone for two steps it
  // would be moved to the tree of fixed ones, and back at its next move, freeing and making tree
  // nodes each time.
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    updateMover(body);
    if (body->getUserIndex() != kBodyTag) continue;
    for (ColliderRecord* t : static_cast<BodyRecord*>(body->getUserPointer())->triggers)
      if (t->inWorld) updateMover(&t->object3d);
  }
}

void DynamicsWorld::updateMover(btCollisionObject* o) {
  if (!o->isActive()) return;
  if (o->isKinematicObject()) {
    const BoundsMemo* m = memoOf(o);
    if (m && m->valid && samePose(m->at, o->getWorldTransform())) {
      btBroadphaseProxy* p = o->getBroadphaseHandle();
      const btVector3 lo = p->m_aabbMin, hi = p->m_aabbMax;
      m_broadphasePairCache->setAabb(p, lo, hi, m_dispatcher1);
      return;
    }
  }
  refreshAabb(o);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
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

bool ShapeDims::sameAs(const ShapeDims& o) const {
  return kind == o.kind && axis == o.axis && (size - o.size).length2() < kMinExtent * kMinExtent * 1e-2f;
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

// ---- construction ------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(PhysicsWorld& o, const PhysicsSettings& s)
    : owner(o),
      settings(s),
      config(configInfo()),
      dispatcher(&config, *this),
      dynamics(&dispatcher, &broadphase, &solver, &config),
      pairFilter(ignoreMask, &priming) {
  // Process-wide in Bullet, but stateless and the same for every world.
  gCalculateCombinedFrictionCallback = &averageFriction;
  gCalculateCombinedRestitutionCallback = &averageRestitution;
  dynamics.setGravity(toBt(s.gravity));
  // Static scenery does not move unless game code moves it, and then it is refreshed by hand.
  dynamics.setForceUpdateAllAabbs(false);
  dynamics.getPairCache()->setOverlapFilterCallback(&pairFilter);
  // Pairs are found once per step, in the step, for everything that moved since the last one;
  // a move between steps (game code, a query's update) only updates the proxy's bounds.
  broadphase.m_deferedcollide = true;
  btContactSolverInfo& info = dynamics.getSolverInfo();
  info.m_numIterations = std::max(1, s.solverIterations);
  info.m_restitutionVelocityThreshold = s.bounceThreshold;
  // Room for a full match, so that the buffers rarely grow once play is under way.
  raw.reserve(512);
  points.reserve(512);
  touches.reserve(256);
  current.reserve(256);
  events.reserve(512);
  scratch.contacts.reserve(16);
  primeBuffers();
}

void PhysicsWorld::Impl::primeBuffers() {
  // Bullet's work lists (pairs, contact manifolds, islands, the solver's pools) grow the first
  // time a step needs more room than they have, which in play would be some steady frame's heap
  // allocation. One step of a packed crowd, far from anything, takes them to more than a full
  // pitch ever needs at once; then the crowd goes, leaving the room behind.
  priming = true;
  btSphereShape shape(0.5f);
  constexpr int kSide = 5;
  std::vector<std::unique_ptr<btRigidBody>> crowd;
  for (int i = 0; i < kSide * kSide * kSide; ++i) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &shape, btVector3(0.1f, 0.1f, 0.1f));
    info.m_startWorldTransform.setOrigin(btVector3(static_cast<float>(i % kSide),
                                                   static_cast<float>(i / kSide % kSide) - 1e4f,
                                                   static_cast<float>(i / (kSide * kSide))) *
                                         0.98f);
    crowd.push_back(std::make_unique<btRigidBody>(info));
    dynamics.addRigidBody(crowd.back().get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
  dynamics.stepSimulation(0.02f, 0, 0.02f);
  for (auto& b : crowd) dynamics.removeRigidBody(b.get());
  priming = false;
}

PhysicsWorld::Impl::~Impl() {
  for (auto& b : bodies) {
    if (b->inWorld) dynamics.removeRigidBody(&b->body);
    if (b->rb) {
      b->rb->velocity_ = toVec(b->body.getLinearVelocity());
      b->rb->angularVelocity_ = toVec(b->body.getAngularVelocity());
      b->rb->rec_ = nullptr;
      b->rb->physics_ = nullptr;
    }
  }
  for (auto& c : colliders) {
    if (c->inWorld) dynamics.removeProxy(&c->object3d);
    if (c->collider) {
      c->collider->rec_ = nullptr;
      c->collider->physics_ = nullptr;
    }
  }
  for (ConstantForce* cf : constantForces) cf->physics_ = nullptr;
  bodies.clear();
  colliders.clear();
}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(*this, settings)) {}

PhysicsWorld::~PhysicsWorld() = default;

// ---- registration ------------------------------------------------------------------------------

namespace {
template <class T>
void swapRemove(std::vector<std::unique_ptr<T>>& list, T* item, std::vector<std::unique_ptr<T>>& dead, bool keep) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() != item) continue;
    std::unique_ptr<T> owned = std::move(list[i]);
    list[i] = std::move(list.back());
    list.pop_back();
    // Events of the running dispatch still point at the record.
    if (keep) dead.push_back(std::move(owned));
    return;
  }
}
}  // namespace

void PhysicsWorld::Impl::addBody(Rigidbody* rb) {
  auto rec = std::make_unique<BodyRecord>(&emptyShape);
  BodyRecord& b = *rec;
  b.rb = rb;
  b.object = rb->gameObject();
  b.layerObject = b.object;
  b.serial = nextSerial++;
  b.body.setUserIndex(kBodyTag);
  b.body.setUserPointer(&b);
  b.body.setLinearVelocity(toBt(rb->velocity_));
  b.body.setAngularVelocity(toBt(rb->angularVelocity_));
  b.body.setSleepingThresholds(settings.sleepThreshold, settings.sleepThreshold);
  rb->rec_ = &b;
  rb->physics_ = &owner;
  bodies.push_back(std::move(rec));
  // Colliders at or below this object may now belong to it.
  std::vector<Collider*> below;
  b.object->getComponentsInChildren<Collider>(below);
  for (Collider* c : below)
    if (c->rec_ && c->physics_ == &owner && !c->rec_->pendingResolve) {
      c->rec_->pendingResolve = true;
      pendingResolve.push_back(c->rec_);
    }
}

void PhysicsWorld::Impl::removeBody(Rigidbody* rb) {
  BodyRecord* b = rb->rec_;
  if (!b) return;
  rb->velocity_ = toVec(b->body.getLinearVelocity());
  rb->angularVelocity_ = toVec(b->body.getAngularVelocity());
  if (b->inWorld) dynamics.removeRigidBody(&b->body);
  b->inWorld = false;
  for (auto* list : {&b->solids, &b->triggers})
    for (ColliderRecord* c : *list) {
      purgeTouches(c);
      c->body = nullptr;
      if (!c->pendingResolve) {
        c->pendingResolve = true;
        pendingResolve.push_back(c);
      }
    }
  b->solids.clear();
  b->triggers.clear();
  rb->rec_ = nullptr;
  rb->physics_ = nullptr;
  b->rb = nullptr;
  swapRemove(bodies, b, deadBodies, locked);
}

void PhysicsWorld::Impl::addCollider(Collider* c) {
  auto rec = std::make_unique<ColliderRecord>();
  rec->collider = c;
  rec->object = c->gameObject();
  rec->serial = nextSerial++;
  rec->object3d.setUserIndex(kColliderTag);
  rec->object3d.setUserPointer(rec.get());
  rec->pendingResolve = true;
  c->rec_ = rec.get();
  c->physics_ = &owner;
  pendingResolve.push_back(rec.get());
  colliders.push_back(std::move(rec));
}

void PhysicsWorld::Impl::removeCollider(Collider* c) {
  ColliderRecord* r = c->rec_;
  if (!r) return;
  detach(*r);
  if (r->pendingResolve) std::erase(pendingResolve, r);
  r->collider = nullptr;
  c->rec_ = nullptr;
  c->physics_ = nullptr;
  swapRemove(colliders, r, deadColliders, locked);
}

void PhysicsWorld::Impl::addConstantForce(ConstantForce* cf) {
  cf->physics_ = &owner;
  constantForces.push_back(cf);
}

void PhysicsWorld::Impl::removeConstantForce(ConstantForce* cf) {
  std::erase(constantForces, cf);
  cf->physics_ = nullptr;
}

void PhysicsWorld::Impl::scan(World& world) {
  // Components enabled before this server joined their world never registered; take them in.
  scanned = &world;
  struct Walk {
    Impl& m;
    void operator()(GameObject* go) {
      if (!go->activeInHierarchy()) return;
      for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c->isActiveAndEnabled() || c->markedForDestroy()) continue;
        if (auto* rb = dynamic_cast<Rigidbody*>(c); rb && !rb->rec_) m.addBody(rb);
        if (auto* col = dynamic_cast<Collider*>(c); col && !col->rec_) m.addCollider(col);
        if (auto* cf = dynamic_cast<ConstantForce*>(c); cf && !cf->physics_) m.addConstantForce(cf);
      }
      for (Transform* t : go->transform()->children()) (*this)(t->gameObject());
    }
  };
  Walk walk{*this};
  for (GameObject* r : world.roots()) walk(r);
}

// ---- shapes and placement ------------------------------------------------------------------------

ShapeDims PhysicsWorld::Impl::dimsOf(const Collider& c, Vec3 s) const {
  ShapeDims d;
  d.kind = static_cast<int>(c.shape()) + 1;
  switch (c.shape()) {
    case ColliderShape::Sphere: {
      const float r = std::fabs(static_cast<const SphereCollider&>(c).radius) * std::max({s.x, s.y, s.z});
      d.size.setValue(std::max(r, kMinExtent), 0, 0);
      break;
    }
    case ColliderShape::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      d.axis = std::clamp(cap.direction, 0, 2);
      const float along = s[d.axis];
      const float across = std::max(s[(d.axis + 1) % 3], s[(d.axis + 2) % 3]);
      const float r = std::max(std::fabs(cap.radius) * across, kMinExtent);
      d.size.setValue(r, std::max(std::fabs(cap.height) * along - 2 * r, 0.0f), 0);
      break;
    }
    case ColliderShape::Box: {
      const Vec3 h = Vec3::scale(absVec(static_cast<const BoxCollider&>(c).size), s) * 0.5f;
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
  c.object3d.setWorldTransform(btTransform(toBt(t->rotation()), toBt(t->transformPoint(c.collider->center))));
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
    return btTransform(btQuaternion::getIdentity(), toBt(Vec3::scale(ct->lossyScale(), c.collider->center)));
  const Quat inv = Quat::inverse(bt->rotation());
  const Vec3 p = inv * (ct->transformPoint(c.collider->center) - bt->position());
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
  c.trigger = col.isTrigger;
  c.body = b;
  c.seenChange = col.transform()->changeCount();
  c.scale = absVec(col.transform()->lossyScale());
  c.center = col.center;
  c.dims = dimsOf(col, c.scale);
  buildShape(c);
  c.friction = col.friction;
  c.bounciness = col.bounciness;
  if (b && !c.trigger) {
    b->solids.insert(
        std::upper_bound(b->solids.begin(), b->solids.end(), &c,
                         [](const ColliderRecord* x, const ColliderRecord* y) { return x->serial < y->serial; }),
        &c);
    b->shapeDirty = true;
    return;
  }
  // Static scenery, or a trigger (a trigger never pushes, so it stays out of its body's shape and
  // follows its own transform, which the body writes every step).
  int flags = b ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object3d.setCollisionFlags(flags);
  c.valid = false;  // new shape: bounds to remake
  c.object3d.setCollisionShape(c.shape);
  c.object3d.setFriction(col.friction);
  c.object3d.setRestitution(col.bounciness);
  placeOwnObject(c);
  dynamics.insertProxy(&c.object3d);
  c.inWorld = true;
  // Its pairs are filtered by the layer it has now.
  c.layerSeen = c.object->layer;
  c.object3d.forceActivationState(b ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  if (b) b->triggers.push_back(&c);
}

void PhysicsWorld::Impl::syncCollider(ColliderRecord& c) {
  Collider& col = *c.collider;
  if (col.isTrigger != c.trigger) {
    resolve(c);
    return;
  }
  Transform* t = col.transform();
  const uint32_t change = t->changeCount();
  const bool moved = change != c.seenChange;
  const bool recentred = !sameVec(col.center, c.center);
  if (moved) {
    c.seenChange = change;
    c.scale = absVec(t->lossyScale());
    // Moved under or out from under a body? Only a collider away from its body's own object can be.
    if ((!c.body || c.body->object != c.object) && findBody(&col) != c.body) {
      resolve(c);
      return;
    }
  }
  c.center = col.center;
  const ShapeDims d = dimsOf(col, c.scale);
  const bool reshaped = !d.sameAs(c.dims);
  const bool material = col.friction != c.friction || col.bounciness != c.bounciness;
  c.friction = col.friction;
  c.bounciness = col.bounciness;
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
    } else if ((moved || recentred) && !b.shapeDirty && !nearlySame(localFrame(c, b), c.local)) {
      // Moved within the body, or its centre was edited.
      b.refit = true;
    }
    if (material && !b.solids.empty() && b.solids.front() == &c) {
      b.body.setFriction(col.friction);
      b.body.setRestitution(col.bounciness);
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
    c.object3d.setFriction(col.friction);
    c.object3d.setRestitution(col.bounciness);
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
    b.body.setFriction(b.solids[0]->collider->friction);
    b.body.setRestitution(b.solids[0]->collider->bounciness);
  }
  b.paramsApplied = false;  // mass properties depend on the shape
  applyParams(b, lastDt);
  teleport(b, poseOf(b.rb->transform()));
  b.seenChange = b.rb->transform()->changeCount();
  dynamics.addRigidBody(&b.body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.inWorld = true;
  b.layerSeen = b.layerObject->layer;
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
  const bool kinematic = r.isKinematic;
  const float mass = std::max(r.mass, 1e-7f);
  const bool changed = !b.paramsApplied || kinematic != b.kinematic || mass != b.mass || r.useGravity != b.useGravity ||
                       r.constraints != b.constraints;
  const bool damping = !b.paramsApplied || r.drag != b.drag || r.angularDrag != b.angularDrag || dt != b.dampingDt;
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
    b.body.setGravity(kinematic || !r.useGravity ? btVector3(0, 0, 0) : toBt(settings.gravity));
    if (kinematic) {
      // Kinematic bodies stay awake so that their contacts are always reported.
      b.body.forceActivationState(DISABLE_DEACTIVATION);
      b.body.setInterpolationWorldTransform(b.body.getWorldTransform());
    } else if (kindChanged || !b.paramsApplied) {
      b.body.forceActivationState(ACTIVE_TAG);
    }
    b.body.setLinearFactor(linearFactor(r.constraints));
    b.body.setAngularFactor(angularFactor(r.constraints));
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
    b.useGravity = r.useGravity;
    b.constraints = r.constraints;
  }
  if (damping) {
    b.body.setDamping(bulletDamping(r.drag, dt), bulletDamping(r.angularDrag, dt));
    b.drag = r.drag;
    b.angularDrag = r.angularDrag;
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

void PhysicsWorld::Impl::clampAngular(BodyRecord& b) const {
  if (b.kinematic) return;
  const float limit = b.rb->maxAngularVelocity;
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
    clampAngular(b);
  }
  b.preVelocity = b.body.getLinearVelocity();
  b.awake = b.body.isActive();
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
  t->setPositionAndRotation(toVec(pose.getOrigin()), toQuat(pose.getRotation()));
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
  for (size_t i = 0; i < colliders.size(); ++i) syncCollider(*colliders[i]);
  for (size_t i = 0; i < bodies.size(); ++i) syncBody(*bodies[i], lastDt, forStep);
  refreshLayers();
  stepPending = false;
}

void PhysicsWorld::Impl::refreshLayers() {
  // Pairs the matrix filtered out never formed; an object whose layer (or the matrix) changed is
  // put back into the broadphase so that the pairs it may now have are found.
  const bool all = matrixChanged;
  matrixChanged = false;
  auto refresh = [&](btCollisionObject& o, int& seen, int layer, bool inWorld) {
    if (!inWorld) {
      seen = layer;
      return;
    }
    if (!all && seen == layer) return;
    seen = layer;
    // Handed back to the broadphase as moving, so that the next step tests it against everything.
    dynamics.refreshAabb(&o);
  };
  for (auto& c : colliders)
    if (c->collider) refresh(c->object3d, c->layerSeen, c->object->layer, c->inWorld);
  for (auto& b : bodies) refresh(b->body, b->layerSeen, b->layerObject->layer, b->inWorld);
}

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
  return pairSimulated(a, b);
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
    eachConvexPart(o0, [&](const ConvexPart& p0) {
      ColliderRecord* c0 = colliderOf(o0, p0.child);
      if (!c0) return;
      eachConvexPart(o1, [&](const ConvexPart& p1) {
        ColliderRecord* c1 = colliderOf(o1, p1.child);
        if (!c1 || c0 == c1 || !layersCollide(c0->object->layer, c1->object->layer)) return;
        const Overlap quick = quickOverlap(p0, p1, settings.contactOffset);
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
          raw.push_back({pairKey(c0->serial, c1->serial), seq++, c0, c1, {point, Vec3{}}});
        else
          raw.push_back({pairKey(c1->serial, c0->serial), seq++, c1, c0, {point, Vec3{}}});
      });
    });
  }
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
      if (!c0 || !c1 || c0 == c1 || !layersCollide(c0->object->layer, c1->object->layer)) continue;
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

// ---- queries -----------------------------------------------------------------------------------

namespace {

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

  bool wanted(const ColliderRecord* c) const {
    return c && c->collider && (triggers || !c->trigger) && (mask & (1u << (c->object->layer & 31)));
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() != kColliderTag) return true;  // a body's parts are tested one by one
    const auto* c = static_cast<const ColliderRecord*>(o->getUserPointer());
    if (!wanted(c)) return false;
    // A box of its own is met by a slab test here, several times cheaper than the general convex
    // cast; everything else goes on to Bullet's.
    if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      const_cast<RayCallback*>(this)->boxTest(o, c);
      return false;
    }
    return true;
  }

  // The ray against a box collider's own object; a ray that starts inside is left to Bullet.
  void boxTest(const btCollisionObject* o, const ColliderRecord* c) {
    const btTransform& pose = o->getWorldTransform();
    const btVector3 half = static_cast<const btBoxShape*>(o->getCollisionShape())->getHalfExtentsWithMargin();
    const btVector3 lf = pose.invXform(from), d = pose.invXform(to) - lf;
    float enter = -1, leave = 1e30f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(d[i]) < 1e-12f) {
        if (lf[i] < -half[i] || lf[i] > half[i]) return;
        continue;
      }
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
    if (all) {
      hits->push_back(h);
      return;
    }
    m_closestHitFraction = fraction;
    m_collisionObject = o;
    best = h;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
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

int PhysicsWorld::Impl::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                QueryTriggers triggers, bool all, RaycastHit* closest, std::vector<RaycastHit>* hits) {
  if (queryBatches == 0) {
    if (World* w = owner.attachedWorld(); w && scanned != w) scan(*w);
    sync(false);
  }
  const float len = direction.magnitude();
  if (!(len > 0) || !(maxDistance > 0)) return 0;
  const Vec3 dir = direction / len;
  // Bullet needs an end point. An unlimited ray ends just past the farthest corner of everything
  // in the world, which keeps the hit fractions precise.
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  const btVector3 o = toBt(origin);
  float reach = 0;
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
  std::sort(hits->begin() + static_cast<long>(before), hits->end(), [](const RaycastHit& x, const RaycastHit& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    return x.collider->rec_->serial < y.collider->rec_->serial;
  });
  return static_cast<int>(hits->size() - before);
}

// ---- the layer matrix --------------------------------------------------------------------------

void LayerMatrix::set(int a, int b, bool collide) {
  a &= 31;
  b &= 31;
  if (collide) {
    ignore[a] &= ~(1u << b);
    ignore[b] &= ~(1u << a);
  } else {
    ignore[a] |= 1u << b;
    ignore[b] |= 1u << a;
  }
}

LayerMatrix readLayerCollisions(const json& settings) {
  LayerMatrix m;
  if (!settings.is_object()) return m;
  auto rows = settings.find("layerCollisions");
  if (rows == settings.end()) return m;
  auto fail = [](const std::string& where, const std::string& why) {
    throw FieldError{"settings.layerCollisions" + where + ": " + why};
  };
  if (!rows->is_array()) fail("", "expected a list of {\"layer\", \"only\" or \"ignore\"} rows");
  auto layerAt = [&](const json& v, const std::string& where) {
    if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 31) fail(where, "a layer is 0 to 31");
    return v.get<int>();
  };
  for (size_t i = 0; i < rows->size(); ++i) {
    const json& row = (*rows)[i];
    const std::string where = "[" + std::to_string(i) + "]";
    if (!row.is_object() || !row.contains("layer"))
      fail(where, "expected {\"layer\": n, \"only\" or \"ignore\": [...]}");
    const int layer = layerAt(row["layer"], where + ".layer");
    const bool only = row.contains("only");
    if (only == row.contains("ignore")) fail(where, "give exactly one of \"only\" and \"ignore\"");
    for (auto it = row.begin(); it != row.end(); ++it)
      if (it.key() != "layer" && it.key() != "only" && it.key() != "ignore")
        fail(where, "unknown key '" + it.key() + "'");
    const json& list = row[only ? "only" : "ignore"];
    if (!list.is_array()) fail(where, "expected a list of layers");
    uint32_t listed = 0;
    for (size_t k = 0; k < list.size(); ++k) listed |= 1u << layerAt(list[k], where + "[" + std::to_string(k) + "]");
    for (int other = 0; other < 32; ++other) {
      const bool inList = (listed >> other) & 1u;
      if (only)
        m.set(layer, other, inList);
      else if (inList)
        m.set(layer, other, false);
    }
  }
  return m;
}

// ---- the public face ---------------------------------------------------------------------------

void PhysicsWorld::fixedStep(World& world, float dt) {
  Impl& m = *impl_;
  if (m.scanned != &world) m.scan(world);
  if (!(dt > 0)) return;
  m.lastDt = dt;
  m.sync(true);
  m.dynamics.stepSimulation(dt, 0, dt);
  ++m.steps;
  for (size_t i = 0; i < m.bodies.size(); ++i) m.writeBack(*m.bodies[i]);
  m.collect();
  m.dispatch();
}

Vec3 PhysicsWorld::gravity() const { return impl_->settings.gravity; }

void PhysicsWorld::setGravity(Vec3 g) {
  impl_->settings.gravity = g;
  impl_->dynamics.setGravity(toBt(g));
  for (auto& b : impl_->bodies) b->paramsApplied = false;
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    log::warning("ignoreLayerCollision: layers {} and {} are not both within 0 to 31", a, b);
    return;
  }
  uint32_t* m = impl_->ignoreMask;
  const uint32_t before = m[a];
  if (ignore) {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  } else {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  }
  if (m[a] != before) impl_->matrixChanged = true;
}

void PhysicsWorld::setLayerMatrix(const LayerMatrix& matrix) {
  for (int a = 0; a < 32; ++a)
    if (impl_->ignoreMask[a] != matrix.ignore[a]) impl_->matrixChanged = true;
  std::copy(std::begin(matrix.ignore), std::end(matrix.ignore), impl_->ignoreMask);
}

LayerMatrix PhysicsWorld::layerMatrix() const {
  LayerMatrix m;
  std::copy(std::begin(impl_->ignoreMask), std::end(impl_->ignoreMask), m.ignore);
  return m;
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !impl_->layersCollide(a, b);
}

bool PhysicsWorld::queriesHitTriggers() const { return impl_->settings.queriesHitTriggers; }
void PhysicsWorld::setQueriesHitTriggers(bool hit) { impl_->settings.queriesHitTriggers = hit; }

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           QueryTriggers triggers) {
  return impl_->raycast(origin, direction, maxDistance, layerMask, triggers, false, &hit, nullptr) > 0;
}

int PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                             uint32_t layerMask, QueryTriggers triggers) {
  hits.clear();
  return impl_->raycast(origin, direction, maxDistance, layerMask, triggers, true, nullptr, &hits);
}

void PhysicsWorld::syncTransforms() {
  if (World* w = attachedWorld(); w && impl_->scanned != w) impl_->scan(*w);
  impl_->sync(false);
}

PhysicsWorld::QueryBatch::QueryBatch(PhysicsWorld& world, Refresh refresh) : world_(world) {
  Impl& m = *world_.impl_;
  bool update = m.queryBatches == 0;
  if (update && refresh == Refresh::OncePerFrame) {
    const World* w = world_.attachedWorld();
    const uint64_t frame = w ? w->frameIndex() + 1 : 0;
    update = frame == 0 || frame != m.batchSyncFrame || m.scanned != w;
    m.batchSyncFrame = frame;
  }
  if (update) world_.syncTransforms();
  ++world_.impl_->queryBatches;
}

PhysicsWorld::QueryBatch::~QueryBatch() { --world_.impl_->queryBatches; }

bool PhysicsWorld::locked() const { return impl_->locked; }
uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }
uint64_t PhysicsWorld::distanceQueryCount() const { return impl_->distanceQueries; }
size_t PhysicsWorld::pairCount() const {
  return static_cast<size_t>(impl_->dynamics.getPairCache()->getNumOverlappingPairs());
}
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

}  // namespace pitch
