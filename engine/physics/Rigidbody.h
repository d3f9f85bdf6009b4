#pragma once
// A rigid body: makes its object's colliders (and those of children without a body of their own)
// move as one simulated body.
//
// The settings may be edited at any time, through their setters, which tell the physics server:
// it applies them at the next fixed step, and a body nobody edits, pushes or moves costs the
// server nothing before a step. Forces, torques and moves are queued and take effect in the next
// step, so reading velocity() right after addForce() shows the old value.
// Velocities set directly apply at once, and are kept while the body is out of the simulation
// (its object inactive); forces on a body out of the simulation, or a kinematic one, are ignored.
// Angular quantities are in radians.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace pitch {

namespace physics {
struct BodyRecord;
}

// Textbook meaning over one fixed step dt: Force adds F/m*dt to the velocity, Acceleration a*dt,
// Impulse J/m, VelocityChange the vector itself. Torques likewise with the inertia tensor.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Flags of Rigidbody::constraints, in world axes.
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 2;
  static constexpr int FreezePositionY = 4;
  static constexpr int FreezePositionZ = 8;
  static constexpr int FreezeRotationX = 16;
  static constexpr int FreezeRotationY = 32;
  static constexpr int FreezeRotationZ = 64;
  static constexpr int FreezePosition = 14;
  static constexpr int FreezeRotation = 112;
  static constexpr int FreezeAll = 126;
};

class Rigidbody final : public Component {
 public:
  static void reflect(pitch::TypeBuilder<Rigidbody>& t);
  Rigidbody() = default;
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float mass) { edit(mass_, mass); }
  float drag() const { return drag_; }  // per second; velocity is divided by (1 + drag * dt) each step
  void setDrag(float drag) { edit(drag_, drag); }
  float angularDrag() const { return angularDrag_; }  // the same for the angular velocity
  void setAngularDrag(float drag) { edit(angularDrag_, drag); }
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use) { edit(useGravity_, use); }
  bool isKinematic() const { return isKinematic_; }  // moved only by its transform or movePosition/moveRotation
  void setKinematic(bool kinematic) { edit(isKinematic_, kinematic); }
  int constraints() const { return constraints_; }  // RigidbodyConstraints flags
  void setConstraints(int constraints) { edit(constraints_, constraints); }
  int interpolation() const { return interpolation_; }  // accepted for content; drawing uses the stepped pose
  void setInterpolation(int interpolation) { interpolation_ = interpolation; }
  // rad/s; keeps spin from huge torques within what the solver handles
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float limit) { edit(maxAngularVelocity_, limit); }

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // A force at a world point: the force itself plus the torque it exerts about the centre of mass.
  void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);

  void sleep();
  void wakeUp();
  bool isSleeping() const;

  // Moves the body at the next step: a kinematic body sweeps there with the matching velocity (so
  // it pushes what it meets); a dynamic one is placed there.
  void movePosition(Vec3 position);
  void moveRotation(Quat rotation);

  // The object's placement (what the last step wrote back, or what game code set since).
  Vec3 position() const;
  Quat rotation() const;
  // Writing either is a teleport, like writing the transform.
  void setPosition(Vec3 p);
  void setRotation(Quat r);
  Vec3 worldCenterOfMass() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend struct PhysicsWorld::Impl;
  friend class PhysicsWorld;
  template <class T>
  void edit(T& field, const T& value) {
    if (field == value) return;
    field = value;
    edited();
  }
  void edited();
  void clearQueued();
  bool hasQueued() const;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  int constraints_ = RigidbodyConstraints::None;
  int interpolation_ = 0;
  float maxAngularVelocity_ = 7;

  physics::BodyRecord* rec_ = nullptr;
  PhysicsWorld* physics_ = nullptr;
  // Kept while the body is out of the simulation (inactive object, no physics server).
  Vec3 velocity_, angularVelocity_;
  // Queued until the next step: velocity change per second and at once, torques and angular rates.
  Vec3 linearRate_, linearKick_, torque_, angularImpulse_, angularRate_, angularKick_;
  Vec3 movePosition_;
  Quat moveRotation_;
  bool hasMovePosition_ = false, hasMoveRotation_ = false;
};

}  // namespace pitch
