/*
 * Forwards static calls to the PhysicsWorld of whichever World is current, looked up anew on each
 * call, so no pointer is kept across a change of world. Setters called without a physics world are
 * dropped, not remembered for a later one.
 */
#include "engine/physics/Physics.h"

namespace pitch {

PhysicsWorld* Physics::world() {
  World* w = World::current();
  return w ? w->system<PhysicsWorld>() : nullptr;
}

Vec3 Physics::gravity() {
  PhysicsWorld* p = world();
  return p ? p->gravity() : PhysicsSettings{}.gravity;
}

void Physics::setGravity(Vec3 g) {
  if (PhysicsWorld* p = world()) p->setGravity(g);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggers triggers) {
  PhysicsWorld* p = world();
  // On a miss hit keeps its old contents, so test the result before reading it.
  return p && p->raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  RaycastHit hit;
  return raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::raycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                        uint32_t layerMask, QueryTriggers triggers) {
  PhysicsWorld* p = world();
  if (!p) {
    // PhysicsWorld::raycastAll clears the list too, so old hits never survive a call.
    hits.clear();
    return 0;
  }
  return p->raycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsWorld* p = world()) p->ignoreLayerCollision(a, b, ignore);
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
  PhysicsWorld* p = world();
  // Without a physics world no pair counts as ignored; layers outside 0 to 31 also give false.
  return p && p->getIgnoreLayerCollision(a, b);
}

bool Physics::queriesHitTriggers() {
  PhysicsWorld* p = world();
  return p ? p->queriesHitTriggers() : PhysicsSettings{}.queriesHitTriggers;
}

void Physics::setQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* p = world()) p->setQueriesHitTriggers(hit);
}

}  // namespace pitch
