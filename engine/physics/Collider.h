#pragma once
// Collision shapes. A collider belongs to the nearest Rigidbody on its object or above it in the
// hierarchy (several colliders of one body form a compound); without one it is static scenery.
// The component's enabled flag takes it in and out of the simulation. The transform's lossy scale
// scales the shape: a sphere by its largest axis, a capsule's radius by the larger of its two
// cross axes and its height by its own axis, a box per axis.
//
// Fields may be edited at any time; the new shape takes effect at the next fixed step. A body
// made of several colliders uses the first one's friction and bounciness, and is filtered by the
// layer of the body's own object.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace pitch {

class Rigidbody;
namespace physics {
struct ColliderRecord;
}

enum class ColliderShape { Sphere, Capsule, Box };

class Collider : public Component {
 public:
  static void reflect(pitch::TypeBuilder<Collider>& t);
  ~Collider() override;

  bool isTrigger = false;  // reports overlaps instead of colliding
  Vec3 center;             // in the object's local space
  float bounciness = 0;    // 0 to 1
  float friction = 0.6f;

  ColliderShape shape() const { return shape_; }
  // The body this collider belongs to, or null for static scenery.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape, from the fields and the transform (also while disabled).
  virtual Bounds bounds() const = 0;

  void onEnable() override;
  void onDisable() override;

 protected:
  explicit Collider(ColliderShape shape) : shape_(shape) {}

 private:
  friend struct PhysicsWorld::Impl;
  friend class PhysicsWorld;
  ColliderShape shape_;
  physics::ColliderRecord* rec_ = nullptr;
  PhysicsWorld* physics_ = nullptr;
};

class SphereCollider final : public Collider {
 public:
  static void reflect(pitch::TypeBuilder<SphereCollider>& t);
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  float radius = 0.5f;
  Bounds bounds() const override;
};

class CapsuleCollider final : public Collider {
 public:
  static void reflect(pitch::TypeBuilder<CapsuleCollider>& t);
  CapsuleCollider() : Collider(ColliderShape::Capsule) {}
  float radius = 0.5f;
  float height = 2;   // end to end, including the caps; never less than twice the radius
  int direction = 1;  // axis of the capsule: 0 x, 1 y, 2 z
  Bounds bounds() const override;
};

class BoxCollider final : public Collider {
 public:
  static void reflect(pitch::TypeBuilder<BoxCollider>& t);
  BoxCollider() : Collider(ColliderShape::Box) {}
  Vec3 size{1, 1, 1};
  Bounds bounds() const override;
};

}  // namespace pitch
