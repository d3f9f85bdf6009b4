#pragma once
// Pushes the object's Rigidbody with the same force and torque every fixed step, until the fields
// are changed. Applied as ForceMode::Force; the relative ones are in the body's own axes. Without
// a Rigidbody on the same object it does nothing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace pitch {

class ConstantForce final : public Component {
 public:
  static void reflect(pitch::TypeBuilder<ConstantForce>& t);
  ~ConstantForce() override;

  Vec3 force;
  Vec3 relativeForce;
  Vec3 torque;
  Vec3 relativeTorque;

  void onEnable() override;
  void onDisable() override;

 private:
  friend struct PhysicsWorld::Impl;
  PhysicsWorld* physics_ = nullptr;
};

}  // namespace pitch
