/*
 * Enters the physics component types in a registry, each under a string equal to its class name;
 * renaming a class leaves that string unchanged.
 */
#include "engine/physics/RegisterTypes.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"

namespace pitch {

void registerPhysics(Registry& r) {
  r.add<Collider>("Collider");
  r.add<SphereCollider>("SphereCollider");
  r.add<CapsuleCollider>("CapsuleCollider");
  r.add<BoxCollider>("BoxCollider");
  r.add<ConstantForce>("ConstantForce");
  r.add<Rigidbody>("Rigidbody");
}

}  // namespace pitch
