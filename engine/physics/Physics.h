#pragma once
// Scene-wide physics calls for game code, reaching the current world's PhysicsWorld. Without one
// (a world that has no physics server) queries hit nothing and settings read as defaults.

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace pitch {

class Physics {
 public:
  static constexpr uint32_t kAllLayers = PhysicsWorld::kAllLayers;
  static constexpr float kInfinity = PhysicsWorld::kInfinity;

  static PhysicsWorld* world();  // the current world's server, or null

  static Vec3 gravity();
  static void setGravity(Vec3 gravity);

  static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Whether anything is hit, without the details.
  static bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::UseGlobal);
  static int raycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                        uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);

  static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool getIgnoreLayerCollision(int layerA, int layerB);

  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool hit);
};

}  // namespace pitch
