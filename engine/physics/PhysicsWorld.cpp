/*
 * Runs the scene's physics on one Bullet world: it registers components, holds the layer matrix,
 * steps the simulation and forwards ray queries. A registered body or collider gets a record,
 * linked both ways through rec_ and the record's own pointer, and is queued for a later sync
 * instead of being built on the spot. fixedStep then sets the order: scan a world it has not seen,
 * sync the queued changes, step Bullet, write the poses back, collect contacts and dispatch
 * callbacks. While callbacks run, the locked flag makes removals park their records in the dead
 * lists, because events still point at them.
 */
#include "engine/physics/PhysicsWorld.h"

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

// Two touching materials combine as the average of their friction and of their bounciness (the
// scene values are tuned for that); Bullet's own rule multiplies them, which would make a bouncy
// ball dead on a default floor.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

// A ball of 0.8 on a floor of 0 gets 0.4 here, where a product would give 0.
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

}  // namespace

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
  dispatcher.setNearCallback(&Dispatcher::nearCallback);
  btContactSolverInfo& info = dynamics.getSolverInfo();
  // At least one iteration, so that a setting of 0 or less still lets the solver work on contacts.
  info.m_numIterations = std::max(1, s.solverIterations);
  info.m_restitutionVelocityThreshold = s.bounceThreshold;
  // Room for a full match, so that the buffers rarely grow once play is under way.
  raw.reserve(512);
  points.reserve(512);
  touches.reserve(256);
  current.reserve(256);
  events.reserve(512);
  scratch.contacts.reserve(16);
  // Comes last because it takes a real step, which already runs through the filter, the callbacks
  // and the solver settings installed above.
  primeBuffers();
}

void PhysicsWorld::Impl::primeBuffers() {
  // Bullet's work lists (pairs, contact manifolds, islands, the solver's pools) grow the first
  // time a step needs more room than they have, which in play would be some steady frame's heap
  // allocation. One step of a packed crowd, far from anything, takes them to more than a full
  // pitch ever needs at once; then the crowd goes, leaving the room behind.
  priming = true;
  btSphereShape shape(0.5f);
  // 125 spheres of radius 0.5 sit on a grid with a spacing of 0.98, so direct neighbours overlap
  // by 0.02 and form contacts. Index 37 lands in cell (2, 2, 1): 37 % 5, 37 / 5 % 5 and 37 / 25.
  // The y offset puts the crowd about 9800 units below the origin.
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
  // The world holds bare pointers to these bodies, so they must leave it before crowd and shape go
  // out of scope.
  for (auto& b : crowd) dynamics.removeRigidBody(b.get());
  priming = false;
}

// Components can outlive the server. Each one still registered gets its last velocities back and
// loses its pointers, so that its own destructor or a later call does not reach into a freed
// server.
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
  // A transform has one watcher slot, so it is cleared only if it still holds this server's
  // watcher and not a later one.
  for (auto& [t, w] : watches)
    if (t->watcher() == w.get()) const_cast<Transform*>(t)->setWatcher(nullptr);
  // Freed only now that every record has left the Bullet world, which refers to the objects inside
  // them by address.
  bodies.clear();
  colliders.clear();
}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(*this, settings)) {}

PhysicsWorld::~PhysicsWorld() = default;

// ---- registration ------------------------------------------------------------------------------

namespace {
// Takes the item out by moving the last entry into its place: removing B from [A, B, C, D] leaves
// [A, D, C]. List order is therefore not registration order; the records' serial numbers keep
// that. With keep set, ownership passes to dead, otherwise the record is destroyed on return. An
// item not in the list changes nothing.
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

// Links a new record with the component and queues it; the body starts with the shared empty
// shape, and its colliders are attached later. The component must not have a record yet, which
// onEnable and scan both check before calling.
void PhysicsWorld::Impl::addBody(Rigidbody* rb) {
  auto rec = std::make_unique<BodyRecord>(&emptyShape);
  BodyRecord& b = *rec;
  b.rb = rb;
  b.object = rb->gameObject();
  b.layerObject = b.object;
  b.serial = nextSerial++;
  b.body.setUserIndex(kBodyTag);
  b.body.setUserPointer(&b);
  // Carries over the velocities the component kept while it was out of the simulation; removeBody
  // makes the opposite copy.
  b.body.setLinearVelocity(toBt(rb->velocity_));
  b.body.setAngularVelocity(toBt(rb->angularVelocity_));
  b.body.setSleepingThresholds(settings.sleepThreshold, settings.sleepThreshold);
  rb->rec_ = &b;
  rb->physics_ = &owner;
  bodies.push_back(std::move(rec));
  watch(rb->transform(), &b, nullptr);
  markBody(b);
  // Colliders at or below this object may now belong to it.
  std::vector<Collider*> below;
  b.object->getComponentsInChildren<Collider>(below);
  for (Collider* c : below)
    if (c->rec_ && c->physics_ == &owner && !c->rec_->pendingResolve) {
      // The flag mirrors membership of the pendingResolve list, so a collider is queued once
      // however many bodies are added above it.
      c->rec_->pendingResolve = true;
      pendingResolve.push_back(c->rec_);
    }
}

// Reads the velocities back before the record goes, so that a body enabled again resumes with
// them. A component without a record is left alone, which makes a repeated call harmless.
void PhysicsWorld::Impl::removeBody(Rigidbody* rb) {
  BodyRecord* b = rb->rec_;
  if (!b) return;
  rb->velocity_ = toVec(b->body.getLinearVelocity());
  rb->angularVelocity_ = toVec(b->body.getAngularVelocity());
  if (b->inWorld) dynamics.removeRigidBody(&b->body);
  b->inWorld = false;
  // The colliders stay registered when their body goes. Each loses its link and its touches and is
  // queued to have its owner worked out again, since a body further up may now claim it.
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
  unwatch(rb->transform(), b, nullptr);
  // dirtyBodies holds bare pointers, so the record has to leave it before swapRemove may free it.
  if (b->queued) std::erase(dirtyBodies, b);
  rb->rec_ = nullptr;
  rb->physics_ = nullptr;
  // During a dispatch the record lives on in deadBodies after its component has gone; the null
  // pointer marks that.
  b->rb = nullptr;
  dynamics.forget(b);
  swapRemove(bodies, b, deadBodies, locked);
}

// Queues the collider for resolving instead of searching for its body here.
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
  watch(c->transform(), nullptr, rec.get());
  // Moving the unique_ptr leaves the record at its address, so the bare pointers handed out above
  // stay valid.
  colliders.push_back(std::move(rec));
}

// Detaches first, while the record still points at its collider, then takes it out of every queue
// that holds its bare pointer before swapRemove may free it.
void PhysicsWorld::Impl::removeCollider(Collider* c) {
  ColliderRecord* r = c->rec_;
  if (!r) return;
  detach(*r);
  if (r->pendingResolve) std::erase(pendingResolve, r);
  unwatch(c->transform(), nullptr, r);
  if (r->queued) std::erase(dirtyColliders, r);
  r->collider = nullptr;
  c->rec_ = nullptr;
  c->physics_ = nullptr;
  dynamics.forget(r);
  swapRemove(colliders, r, deadColliders, locked);
}

// Constant forces have no record, just a bare pointer in this list, so one must be removed before
// it is destroyed.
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
      // An object inactive in the hierarchy has no active descendants, so the whole branch is
      // skipped.
      if (!go->activeInHierarchy()) return;
      for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c->isActiveAndEnabled() || c->markedForDestroy()) continue;
        // The tests for an existing record or server skip what onEnable already registered, so
        // that a second scan adds nothing twice.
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

// ---- the layer matrix --------------------------------------------------------------------------

void LayerMatrix::set(int a, int b, bool collide) {
  // Layers outside 0 to 31 wrap round instead of failing: 33 becomes 1.
  a &= 31;
  b &= 31;
  if (collide) {
    // Both rows are written to keep the matrix symmetric: parting 8 and 9 sets bit 9 of ignore[8]
    // and bit 8 of ignore[9].
    ignore[a] &= ~(1u << b);
    ignore[b] &= ~(1u << a);
  } else {
    ignore[a] |= 1u << b;
    ignore[b] |= 1u << a;
  }
}

// Settings without the key give the matrix in which everything collides. Any malformed entry
// throws through fail, so the code after each check can rely on what it tested.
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
    // The two are equal when both keys are present or both are absent, and either case is an
    // error.
    if (only == row.contains("ignore")) fail(where, "give exactly one of \"only\" and \"ignore\"");
    for (auto it = row.begin(); it != row.end(); ++it)
      if (it.key() != "layer" && it.key() != "only" && it.key() != "ignore")
        fail(where, "unknown key '" + it.key() + "'");
    const json& list = row[only ? "only" : "ignore"];
    if (!list.is_array()) fail(where, "expected a list of layers");
    uint32_t listed = 0;
    // Collects the list as a bit mask: [8, 11] becomes 256 + 2048 = 2304.
    for (size_t k = 0; k < list.size(); ++k) listed |= 1u << layerAt(list[k], where + "[" + std::to_string(k) + "]");
    for (int other = 0; other < 32; ++other) {
      const bool inList = (listed >> other) & 1u;
      // An "only" row rewrites all 32 pairs of its layer, including the layer with itself, while
      // an "ignore" row touches just those listed. Later rows win: after 9 only [8], a row 8 only
      // [2] parts 8 and 9 again.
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
  // Written as a negation so that NaN is turned away along with zero and negative steps. The scan
  // above has still registered the components.
  if (!(dt > 0)) return;
  m.lastDt = dt;
  m.sync(true);
  // With zero substeps Bullet advances by exactly dt, instead of saving up time and interpolating.
  m.dynamics.stepSimulation(dt, 0, dt);
  ++m.steps;
  // Poses are written back before dispatch, so that callbacks read where this step left the
  // bodies.
  for (BodyRecord* b : m.dynamics.stepped()) m.writeBack(*b);
  m.collect();
  m.dynamics.settle();
  m.dispatch();
}

Vec3 PhysicsWorld::gravity() const { return impl_->settings.gravity; }

void PhysicsWorld::setGravity(Vec3 g) {
  impl_->settings.gravity = g;
  impl_->dynamics.setGravity(toBt(g));
  for (auto& b : impl_->bodies) {
    // A Bullet body holds its own gravity, so each one is marked to have its parameters applied
    // again.
    b->paramsApplied = false;
    impl_->markBody(*b);
  }
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  // Unlike LayerMatrix::set, which wraps, a bad layer here is refused with a warning.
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
  // Comparing one row is enough, because the symmetric bits in m[a] and m[b] change together.
  // Setting a pair to what it already is raises no flag.
  if (m[a] != before) impl_->matrixChanged = true;
}

void PhysicsWorld::setLayerMatrix(const LayerMatrix& matrix) {
  // Compared before the copy overwrites the old rows, so loading an identical matrix does not
  // count as a change.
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

// Shares one routine with raycastAll: the flag chooses between the nearest hit and all of them,
// and just one of the two output pointers is set.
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
  // Lets a query made before the first fixed step find components that never registered.
  if (World* w = attachedWorld(); w && impl_->scanned != w) impl_->scan(*w);
  impl_->sync(false);
}

PhysicsWorld::QueryBatch::QueryBatch(PhysicsWorld& world, Refresh refresh) : world_(world) {
  Impl& m = *world_.impl_;
  // Only the outermost batch may update; a nested one sees the state its parent opened with, even
  // with Refresh::Now.
  bool update = m.queryBatches == 0;
  if (update && refresh == Refresh::OncePerFrame) {
    const World* w = world_.attachedWorld();
    // The index is shifted by one so that 0 can mean no attached world, which always updates. In
    // frame 41 the first batch stores 42 and syncs; the next one finds 42 and skips, unless the
    // world has changed.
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
