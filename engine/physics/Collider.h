#pragma once
// Collision shapes. A collider belongs to the nearest Rigidbody on its object or above it in the
// hierarchy (several colliders of one body form a compound); without one it is static scenery.
// The component's enabled flag takes it in and out of the simulation. The transform's lossy scale
// scales the shape: a sphere by its largest axis, a capsule's radius by the larger of its two
// cross axes and its height by its own axis, a box per axis.
//
// Fields may be edited at any time, through their setters, which tell the physics server: the new
// shape takes effect at the next fixed step (or query), and a collider nobody edits or moves costs
// the server nothing. A body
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

  bool isTrigger() const { return isTrigger_; }  // reports overlaps instead of colliding
  void setTrigger(bool trigger) { edit(isTrigger_, trigger); }
  Vec3 center() const { return center_; }  // in the object's local space
  void setCenter(Vec3 center) { edit(center_, center); }
  float bounciness() const { return bounciness_; }  // 0 to 1
  void setBounciness(float bounciness) { edit(bounciness_, bounciness); }
  float friction() const { return friction_; }
  void setFriction(float friction) { edit(friction_, friction); }

  ColliderShape shape() const { return shape_; }
  // The body this collider belongs to, or null for static scenery.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape, from the fields and the transform (also while disabled).
  virtual Bounds bounds() const = 0;

  void onEnable() override;
  void onDisable() override;

 protected:
  explicit Collider(ColliderShape shape) : shape_(shape) {}
  template <class T>
  void edit(T& field, const T& value) {
    if (field == value) return;
    field = value;
    edited();
  }

 private:
  void edited();
  friend struct PhysicsWorld::Impl;
  friend class PhysicsWorld;
  ColliderShape shape_;
  bool isTrigger_ = false;
  Vec3 center_;
  float bounciness_ = 0;
  float friction_ = 0.6f;
  physics::ColliderRecord* rec_ = nullptr;
  PhysicsWorld* physics_ = nullptr;
};

class SphereCollider final : public Collider {
 public:
  static void reflect(pitch::TypeBuilder<SphereCollider>& t);
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  float radius() const { return radius_; }
  void setRadius(float radius) { edit(radius_, radius); }
  Bounds bounds() const override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
 public:
  static void reflect(pitch::TypeBuilder<CapsuleCollider>& t);
  CapsuleCollider() : Collider(ColliderShape::Capsule) {}
  float radius() const { return radius_; }
  void setRadius(float radius) { edit(radius_, radius); }
  float height() const { return height_; }  // end to end, including the caps; never less than twice the radius
  void setHeight(float height) { edit(height_, height); }
  int direction() const { return direction_; }  // axis of the capsule: 0 x, 1 y, 2 z
  void setDirection(int direction) { edit(direction_, direction); }
  Bounds bounds() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

class BoxCollider final : public Collider {
 public:
  static void reflect(pitch::TypeBuilder<BoxCollider>& t);
  BoxCollider() : Collider(ColliderShape::Box) {}
  Vec3 size() const { return size_; }
  void setSize(Vec3 size) { edit(size_, size); }
  Bounds bounds() const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace pitch
