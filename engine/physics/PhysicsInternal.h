#pragma once
// Bullet-side records of the physics module. Only the module's own .cpp files include this; the
// public headers never expose Bullet.
//
// Every registered Rigidbody owns one BodyRecord (a btRigidBody whose shape is its single solid
// collider, or a compound of several, or an empty shape). Every registered Collider owns one
// ColliderRecord with its Bullet shape; static scenery and all triggers also use the record's own
// btCollisionObject, while a solid collider of a body is only a shape inside that body. Records
// live on the heap so that Bullet's user pointers stay valid, and a record removed while contact
// callbacks run is kept until they finish, because the pending events still name it.

#ifndef PITCH_INTERNAL_PHYSICS
#error "engine/physics/PhysicsInternal.h is internal to the physics module"
#endif

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace pitch {

class GameObject;
class Transform;

namespace physics {

constexpr int kBodyTag = 1;
constexpr int kColliderTag = 2;

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// What a collider's Bullet shape was built from, after the transform's scale.
struct ShapeDims {
  int kind = 0;  // ColliderShape + 1; 0 while nothing is built
  int axis = 1;
  btVector3 size{0, 0, 0};  // sphere: radius in x; capsule: radius and cylinder height; box: half extents
  bool sameAs(const ShapeDims& o) const;
};

// Every alternative is built at the variant's one address, so a shape remade in place (even as a
// capsule along another axis) keeps the pointer that Bullet holds.
using ShapeStorage =
    std::variant<std::monostate, btSphereShape, btCapsuleShapeX, btCapsuleShape, btCapsuleShapeZ, btBoxShape>;

struct BodyRecord;

// Where an awake object stood when its bounds were last made (see DynamicsWorld).
struct BoundsMemo {
  btTransform at = btTransform::getIdentity();
  bool valid = false;
  bool moved = false;  // its bounds were remade since the last step's contact tests
};

struct ColliderRecord : BoundsMemo {
  Collider* collider = nullptr;  // null once unregistered
  GameObject* object = nullptr;
  uint32_t serial = 0;  // registration order: orders contact pairs deterministically
  ShapeStorage storage;
  btCollisionShape* shape = nullptr;
  ShapeDims dims;
  Vec3 scale{1, 1, 1};         // lossy scale when last placed
  Vec3 center;                 // the collider's centre when last placed
  btCollisionObject object3d;  // own object: static scenery and triggers
  bool inWorld = false;        // object3d is in the Bullet world
  BodyRecord* body = nullptr;  // the body it belongs to, null for static scenery
  bool trigger = false;        // as built
  bool pendingResolve = false;
  uint32_t seenChange = 0;
  btTransform local = btTransform::getIdentity();  // a solid's frame in its body object's frame
  float friction = -1, bounciness = -1;            // as applied
  int layerSeen = -1;                              // object3d's layer when last in the broadphase
  bool queued = false;                             // on the list of colliders to bring up to date
};

struct BodyRecord : BoundsMemo {
  explicit BodyRecord(btCollisionShape* empty) : body(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, empty)) {}
  Rigidbody* rb = nullptr;
  GameObject* object = nullptr;
  uint32_t serial = 0;
  btRigidBody body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRecord*> solids;  // by serial; compound child i is solids[i]
  std::vector<ColliderRecord*> triggers;
  btTransform offset = btTransform::getIdentity();  // shape frame in the object's frame
  btTransform offsetInverse = btTransform::getIdentity();
  bool inWorld = false;
  bool shapeDirty = true;  // solids came or went, or one changed kind: the body is made again
  bool refit = false;      // a solid was resized or moved within the body: refitted in place
  bool awake = false;      // active when the step began
  bool moveWrite = false;  // a move target to write back after the step
  uint32_t seenChange = 0;
  GameObject* layerObject = nullptr;  // whose layer filters the body's pairs
  // Settings as applied to Bullet: an edited body compares them to notice what changed.
  float mass = -1, drag = -1, angularDrag = -1, dampingDt = -1;
  bool useGravity = true, kinematic = false, paramsApplied = false;
  int constraints = -1;
  btVector3 preVelocity{0, 0, 0};  // linear velocity before the step, for relative velocities
  int layerSeen = -1;              // the body's layer when last in the broadphase
  bool queued = false;             // on the list of bodies to bring up to date
};

// What the server keeps of one transform: the body and colliders that stand on it, to be brought
// up to date when it moves or its object changes layer.
struct Watch final : PlacementWatcher {
  PhysicsWorld::Impl* impl = nullptr;
  BodyRecord* body = nullptr;
  std::vector<ColliderRecord*> colliders;
  void placementChanged(Transform& t) override;
  void layerChanged(Transform& t) override;
};

// Scales a dynamic body's spin down to its limit.
void clampAngular(BodyRecord& b);

inline BoundsMemo* memoOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyTag) return static_cast<BodyRecord*>(o->getUserPointer());
  if (o->getUserIndex() == kColliderTag) return static_cast<ColliderRecord*>(o->getUserPointer());
  return nullptr;
}

// A touching pair of colliders; `a` has the lower serial.
struct Touch {
  uint64_t key = 0;
  ColliderRecord* a = nullptr;
  ColliderRecord* b = nullptr;
  bool trigger = false;
  uint32_t first = 0, count = 0;  // contact points, normals toward a
  Vec3 relativeVelocity;          // b's velocity minus a's, before the step
};

struct RawPoint {
  uint64_t key;
  uint32_t seq;
  ColliderRecord* a;
  ColliderRecord* b;
  ContactPoint cp;  // normal toward a
};

enum class EventKind : uint8_t { Enter, Stay, Exit };

struct Event {
  EventKind kind;
  Touch touch;
};

// Bullet remakes the bounds of every awake object each step and derives every kinematic body's
// velocity from its move. Kinematic bodies (and the triggers riding them) stay awake so that
// their contacts are always reported, but most stand still between two steps: their bounds are
// remade only when they moved, and a body that did not move is simply still.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* config);
  void updateAabbs() override;
  // Remakes one object's bounds now and remembers where it stood.
  void refreshAabb(btCollisionObject* o);
  // Scenery and triggers are proxies of the broadphase only, never on the world's own list of
  // objects: Bullet walks that list every step (bounds, islands, the solver's bodies), and only
  // bodies need any of it.
  void insertProxy(btCollisionObject* o);
  void removeProxy(btCollisionObject* o);
  // Drops the contact points and collision algorithms of the object's pairs, keeping the pairs.
  void forgetPairs(btCollisionObject* o);
  // After a step: nothing has moved since its contact tests.
  void settle();
  // Counts as moved at the next step's tests (its layer changed).
  void noteMoved(btCollisionObject* o);
  // Forgets a record that goes away.
  void forget(const BoundsMemo* m) { std::erase(moved_, m); }
  // The bodies the last step may have moved, to write back.
  const std::vector<BodyRecord*>& stepped() const { return stepped_; }

 protected:
  void updateMover(btCollisionObject* o);
  void createPredictiveContacts(btScalar timeStep) override;

 private:
  std::vector<BoundsMemo*> moved_;
  std::vector<BodyRecord*> stepped_;
  void saveKinematicState(btScalar timeStep) override;
  void synchronizeMotionStates() override;
};

// Bullet's tree broadphase, with its pairs found once per step, in the step, for what moved since
// the last one: a move between steps (game code, a query's update) only updates the proxy's
// bounds, and a proxy that stands still costs nothing (Bullet's own deferred mode would test the
// whole tree of moving proxies every step).
class Broadphase final : public btDbvtBroadphase {
 public:
  Broadphase();
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int group, int mask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  // Keeps a proxy that stands still among the moving ones, as setAabb with its own bounds would.
  void hold(btBroadphaseProxy* proxy, btDispatcher* dispatcher);
  // Tested against everything at the next step, moved or not (its layer changed).
  void retest(btBroadphaseProxy* proxy) { moved_.push_back(static_cast<btDbvtProxy*>(proxy)); }

 private:
  std::vector<btDbvtProxy*> moved_;  // since the last step, possibly more than once each
};

class Dispatcher final : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, PhysicsWorld::Impl& impl) : btCollisionDispatcher(config), impl_(impl) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

 private:
  PhysicsWorld::Impl& impl_;
};

struct PairFilter final : btOverlapFilterCallback {
  PairFilter(const uint32_t* mask, const bool* primingFlag) : ignoreMask(mask), priming(primingFlag) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  const uint32_t* ignoreMask;  // the world's layer matrix
  const bool* priming;         // the world's bodies are not ours yet
};

}  // namespace physics

struct PhysicsWorld::Impl {
  Impl(PhysicsWorld& owner, const PhysicsSettings& settings);
  ~Impl();
  void primeBuffers();

  // ---- registration, from the components' enable and disable hooks
  void addBody(Rigidbody* rb);
  void removeBody(Rigidbody* rb);
  void addCollider(Collider* c);
  void removeCollider(Collider* c);
  void addConstantForce(ConstantForce* cf);
  void removeConstantForce(ConstantForce* cf);
  void watch(Transform* t, physics::BodyRecord* b, physics::ColliderRecord* c);
  void unwatch(Transform* t, const physics::BodyRecord* b, const physics::ColliderRecord* c);

  // ---- change tracking: what the next update looks at
  void colliderEdited(physics::ColliderRecord& c) { markCollider(c); }
  void markCollider(physics::ColliderRecord& c);
  void markBody(physics::BodyRecord& b);

  // ---- the step
  void scan(World& world);
  void sync(bool forStep);
  physics::BodyRecord* findBody(const Collider* c) const;
  void resolve(physics::ColliderRecord& c);
  void detach(physics::ColliderRecord& c);
  void buildShape(physics::ColliderRecord& c);
  physics::ShapeDims dimsOf(const Collider& c, Vec3 scale) const;
  void placeOwnObject(physics::ColliderRecord& c);
  void refreshBounds(btCollisionObject& o, bool inWorld);
  void refreshLayers();
  void refreshLayer(btCollisionObject& o, int& seen, int layer, bool inWorld);
  void syncCollider(physics::ColliderRecord& c);
  btTransform localFrame(const physics::ColliderRecord& c, const physics::BodyRecord& b) const;
  void rebuildBody(physics::BodyRecord& b);
  void refitBody(physics::BodyRecord& b);
  void applyParams(physics::BodyRecord& b, float dt);
  void syncBody(physics::BodyRecord& b, float dt, bool forStep);
  void teleport(physics::BodyRecord& b, const btTransform& objectPose);
  void writeBack(physics::BodyRecord& b);
  void collect();
  void dispatch();
  void purgeTouches(const physics::ColliderRecord* c);

  // ---- filtering
  bool layersCollide(int a, int b) const;
  bool pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) const;
  physics::BodyRecord* bodyOf(const btCollisionObject* o) const;
  physics::ColliderRecord* colliderOf(const btCollisionObject* o, int childIndex) const;
  bool isTriggerObject(const btCollisionObject* o) const;
  bool pairSimulated(const btCollisionObject* a, const btCollisionObject* b) const;
  bool hearsContacts(const btCollisionObject* o) const;
  void collectTriggerOverlaps(uint32_t& seq);
  bool touchedLastStep(uint64_t key) const;
  bool live(const physics::ColliderRecord* c) const;

  // ---- queries
  int raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, QueryTriggers triggers, bool all,
              RaycastHit* closest, std::vector<RaycastHit>* hits);

  PhysicsWorld& owner;
  PhysicsSettings settings;
  btDefaultCollisionConfiguration config;
  physics::Dispatcher dispatcher;
  physics::Broadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  physics::DynamicsWorld dynamics;
  btEmptyShape emptyShape;
  physics::PairFilter pairFilter;

  World* scanned = nullptr;
  std::vector<std::unique_ptr<physics::BodyRecord>> bodies;
  std::vector<std::unique_ptr<physics::ColliderRecord>> colliders;
  std::vector<ConstantForce*> constantForces;
  std::vector<physics::ColliderRecord*> pendingResolve;
  std::vector<physics::ColliderRecord*> dirtyColliders;
  std::vector<physics::BodyRecord*> dirtyBodies;
  std::vector<physics::BodyRecord*> heldBodies;  // forces kept queued past a query's update
  const physics::BodyRecord* writing = nullptr;  // the body whose step is being written back
  float dampedDt = -1;                           // the step length the bodies' drag was set for
  std::unordered_map<const Transform*, std::unique_ptr<physics::Watch>> watches;
  std::vector<std::unique_ptr<physics::BodyRecord>> deadBodies;
  std::vector<std::unique_ptr<physics::ColliderRecord>> deadColliders;
  uint32_t nextSerial = 1;
  uint32_t ignoreMask[32] = {};  // bit b of ignoreMask[a]: layers a and b do not collide
  bool matrixChanged = false;
  bool stepPending = false;  // syncing for a step, which recomputes the bounds of awake objects
  float lastDt = 0.02f;
  bool locked = false;
  bool priming = false;         // the crowd of primeBuffers is in the world
  int queryBatches = 0;         // open QueryBatch scopes: queries skip their own sync
  uint64_t batchSyncFrame = 0;  // the frame of the last once-per-frame batch update, plus one
  uint64_t steps = 0;
  uint64_t distanceQueries = 0;

  // Reused every step so that a steady step allocates nothing.
  std::vector<physics::RawPoint> raw;
  std::vector<ContactPoint> points;
  std::vector<physics::Touch> touches, current;
  std::vector<physics::Event> events;
  Collision scratch;
};

}  // namespace pitch
