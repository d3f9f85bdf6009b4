/*
 * Keeps the component in the physics world's list while it is enabled; sync reads the four fields
 * from there before each step.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsInternal.h"

namespace pitch {

void ConstantForce::reflect([[maybe_unused]] TypeBuilder<ConstantForce>& t) {
  t.field("force", &ConstantForce::force);
  t.field("relativeForce", &ConstantForce::relativeForce);
  t.field("torque", &ConstantForce::torque);
  t.field("relativeTorque", &ConstantForce::relativeTorque);
}

ConstantForce::~ConstantForce() {
  // The list holds a raw pointer, which must not outlive the component.
  if (physics_) physics_->impl_->removeConstantForce(this);
}

void ConstantForce::onEnable() {
  // A second entry in the list would apply the force twice each step.
  if (physics_) return;
  if (PhysicsWorld* p = world().system<PhysicsWorld>()) p->impl_->addConstantForce(this);
}

void ConstantForce::onDisable() {
  if (physics_) physics_->impl_->removeConstantForce(this);
}

}  // namespace pitch
