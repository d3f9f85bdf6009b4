#pragma once
// The physics server: one Bullet dynamics world behind the scene's Rigidbody and Collider
// components.
//
// Game code never talks to Bullet. It writes transforms and component fields, and the server
// picks the changes up at the start of each fixed step: a moved transform teleports its body
// (kinematic bodies simply follow their transforms), edited fields (mass, kinematic flag, capsule
// height, ...) are re-applied, queued forces become velocity changes. Then Bullet takes exactly
// one step of the fixed length, dynamic bodies are written back to their transforms, and the
// contacts of the step are compared with the previous step's to produce enter, stay and exit
// callbacks. Those run after the step, with the server locked: nothing a callback does (move,
// deactivate, destroy, add components) can reach into a step in progress, and a collider that
// leaves the simulation during the callbacks receives no further ones.
//
// Rules the game relies on, beyond Bullet's defaults:
// - Kinematic bodies report contacts with each other, with static scenery and with triggers
//   (the outfield players are kinematic capsules moved by setting their positions). Writing a
//   kinematic body's transform places it without a velocity; Rigidbody::movePosition sweeps it
//   there with one, so that it pushes what it meets.
// - Two colliders touch when they are closer than the contact offset, or when the solver pushed
//   them apart in the step (a fast ball can bounce off a point it has not quite reached).
//   A body asleep on scenery goes on reporting its contacts as stays.
// - Triggers report against any collider that has a body; static scenery against static
//   scenery reports nothing.
// - A collider that is disabled, deactivated or destroyed ends its contacts silently: no exit
//   callback on either side. If it comes back while still overlapping, it enters again.
// - Callbacks go to every component of the collider's object and of its body's object (when
//   different), enabled or not, except those already marked for destruction.
// - Bounciness and friction of two colliders combine by their average; impacts slower than the
//   bounce threshold do not bounce, so resting bodies settle.
// - The same inputs give the same simulation: pairs are reported in registration order.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace pitch {

class Collider;
class Rigidbody;
class ConstantForce;

// Whether a query sees trigger colliders.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to; null for static scenery
  Transform* transform = nullptr;  // the body's transform, else the collider's
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

// The layer collision matrix: bit b of ignore[a] set means layers a and b never touch (kept
// symmetric). Pairs it keeps apart are never tested, not merely left unreported.
struct LayerMatrix {
  uint32_t ignore[32] = {};
  void set(int a, int b, bool collide);
  bool collides(int a, int b) const { return !(ignore[a & 31] & (1u << (b & 31))); }
};

// A scene's matrix from its settings, starting from every layer colliding with every other:
//   "layerCollisions": [ {"layer": 9, "only": [8]},      layer 9 touches layer 8 alone
//                        {"layer": 10, "ignore": [11]} ]  layer 10 touches all but layer 11
// Rows apply in order. Throws FieldError naming the bad entry.
LayerMatrix readLayerCollisions(const json& sceneSettings);

struct PhysicsSettings {
  Vec3 gravity{0, -9.81f, 0};
  float bounceThreshold = 2.0f;  // units per second of approach below which contacts do not bounce
  float sleepThreshold = 0.1f;   // linear (units/s) and angular (rad/s) speed under which bodies may sleep
  float contactOffset = 0.01f;   // shapes closer than this count as touching
  int solverIterations = 10;
  bool queriesHitTriggers = true;  // ray casts see triggers unless a query says otherwise
};

class PhysicsWorld final : public System {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(const PhysicsSettings& settings = {});
  ~PhysicsWorld() override;

  void fixedStep(World& world, float dt) override;

  Vec3 gravity() const;
  void setGravity(Vec3 gravity);

  // The layer collision matrix: 32 layers (GameObject::layer), all colliding by default.
  void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool getIgnoreLayerCollision(int layerA, int layerB) const;
  // The whole matrix at once (a scene's, when it loads).
  void setLayerMatrix(const LayerMatrix& matrix);
  LayerMatrix layerMatrix() const;

  bool queriesHitTriggers() const;
  void setQueriesHitTriggers(bool hit);

  // Nearest hit along the ray; false when nothing within maxDistance is hit. The direction need
  // not be normalised. Queries first bring the simulation up to date with moved transforms.
  bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
               uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every hit along the ray, nearest first; returns their number. `hits` is cleared first.
  int raycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                 uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);

  // Applies moved transforms and edited fields now instead of at the next step.
  void syncTransforms();

  // Many queries against one state of the scene: the batch brings the simulation up to date when
  // it opens, and the queries made while it is open skip their own update, so a transform moved
  // inside the batch is seen after it closes. Batches nest. With OncePerFrame, only the first
  // batch of a frame of the attached world updates; the later ones of that frame see the scene
  // as it stood then (touch projection: every camera's rays against the same frame's scene).
  enum class Refresh { Now, OncePerFrame };
  class QueryBatch {
   public:
    explicit QueryBatch(PhysicsWorld& world, Refresh refresh = Refresh::Now);
    ~QueryBatch();
    QueryBatch(const QueryBatch&) = delete;
    QueryBatch& operator=(const QueryBatch&) = delete;

   private:
    PhysicsWorld& world_;
  };

  bool locked() const;  // true while contact and trigger callbacks run
  uint64_t stepCount() const;
  // For measurement: trigger tests that needed the general distance query, and the broadphase
  // pairs now formed (every one is tested each step).
  uint64_t distanceQueryCount() const;
  size_t pairCount() const;
  size_t bodyCount() const;
  size_t colliderCount() const;

  struct Impl;

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class ConstantForce;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pitch
