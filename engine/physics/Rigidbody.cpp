/*
 * Gives game code a body's settings, velocities and pushes, and passes them to the physics server.
 * Calls branch on rec_, which is set while the body is registered: velocities then go straight to
 * the Bullet body, otherwise they wait in the component's own fields. Forces, torques and moves
 * gather in queues, and markBody tells the server that there is something to apply at the next
 * step. onEnable, onDisable and the destructor add and remove the record.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsInternal.h"

namespace pitch {

using namespace physics;

void Rigidbody::reflect([[maybe_unused]] TypeBuilder<Rigidbody>& t) {
  t.field("mass", &Rigidbody::mass_);
  t.field("drag", &Rigidbody::drag_);
  t.field("angularDrag", &Rigidbody::angularDrag_);
  t.field("useGravity", &Rigidbody::useGravity_);
  t.field("isKinematic", &Rigidbody::isKinematic_);
  t.field("constraints", &Rigidbody::constraints_);
  t.field("interpolation", &Rigidbody::interpolation_);
  t.field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_);
}

namespace {
// firstFlag is the X flag, and Y and Z are the next two bits. Constraints of 36 (4 + 32) zero y
// both in the position call, starting at 2, and in the rotation call, starting at 16.
Vec3 maskAxes(Vec3 v, int constraints, int firstFlag) {
  return {(constraints & firstFlag) ? 0.0f : v.x, (constraints & (firstFlag << 1)) ? 0.0f : v.y,
          (constraints & (firstFlag << 2)) ? 0.0f : v.z};
}
}  // namespace

void Rigidbody::edited() {
  // Without a record there is nothing to mark, since addBody marks the new record anyway.
  if (rec_) physics_->impl_->markBody(*rec_);
}

Rigidbody::~Rigidbody() {
  // onDisable and the server's destructor both clear physics_, so the body is not removed twice.
  if (physics_) physics_->impl_->removeBody(this);
}

void Rigidbody::onEnable() {
  // The server's scan may have registered this body already. Without a server it stays
  // unregistered until a scan finds it.
  if (rec_) return;
  if (PhysicsWorld* p = world().system<PhysicsWorld>()) p->impl_->addBody(this);
}

void Rigidbody::onDisable() {
  if (physics_) physics_->impl_->removeBody(this);
}

Vec3 Rigidbody::velocity() const { return rec_ ? toVec(rec_->body.getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(Vec3 v) {
  if (isKinematic_) return;  // a kinematic body's velocity comes from its moves
  v = maskAxes(v, constraints_, RigidbodyConstraints::FreezePositionX);
  if (!rec_) {
    velocity_ = v;
    return;
  }
  rec_->body.setLinearVelocity(toBt(v));
  rec_->body.activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return rec_ ? toVec(rec_->body.getAngularVelocity()) : angularVelocity_; }

void Rigidbody::setAngularVelocity(Vec3 w) {
  if (isKinematic_) return;
  w = maskAxes(w, constraints_, RigidbodyConstraints::FreezeRotationX);
  // A negative limit means none. With a limit of 7, a spin of (0, 10, 0) has 100 > 49 and is cut
  // to (0, 7, 0), keeping its axis.
  if (maxAngularVelocity_ >= 0 && w.sqrMagnitude() > maxAngularVelocity_ * maxAngularVelocity_)
    w = w.normalized() * maxAngularVelocity_;
  if (!rec_) {
    angularVelocity_ = w;
    return;
  }
  rec_->body.setAngularVelocity(toBt(w));
  rec_->body.activate(true);
}

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
  if (isKinematic_ || !rec_) return;  // nothing pushes a body out of the simulation
  // Keeps a mass of zero from dividing by zero. The mass counts as it is now, so a later setMass
  // does not alter what is queued.
  const float m = std::max(mass_, 1e-7f);
  switch (mode) {
    case ForceMode::Force:
      // Rates are scaled by the step length when applied, kicks are not. A force of 10 on a mass
      // of 2 queues 5, which over a step of 0.02 adds 0.1 to the velocity.
      linearRate_ += f / m;
      break;
    case ForceMode::Acceleration:
      linearRate_ += f;
      break;
    case ForceMode::Impulse:
      linearKick_ += f / m;
      break;
    case ForceMode::VelocityChange:
      linearKick_ += f;
      break;
  }
  rec_->body.activate(true);
  physics_->impl_->markBody(*rec_);
}

void Rigidbody::addRelativeForce(Vec3 f, ForceMode mode) { addForce(rotation() * f, mode); }

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
  if (isKinematic_ || !rec_) return;
  switch (mode) {
    case ForceMode::Force:
      // Torques and angular impulses are queued undivided, apart from the rates and kicks, because
      // the inertia tensor comes in at the step.
      torque_ += t;
      break;
    case ForceMode::Acceleration:
      angularRate_ += t;
      break;
    case ForceMode::Impulse:
      angularImpulse_ += t;
      break;
    case ForceMode::VelocityChange:
      angularKick_ += t;
      break;
  }
  rec_->body.activate(true);
  physics_->impl_->markBody(*rec_);
}

void Rigidbody::addRelativeTorque(Vec3 t, ForceMode mode) { addTorque(rotation() * t, mode); }

void Rigidbody::addForceAtPosition(Vec3 f, Vec3 position, ForceMode mode) {
  addForce(f, mode);
  // A push of (0, 0, 10) one unit along x from the centre gives a torque of (0, -10, 0); one
  // through the centre gives none.
  addTorque(Vec3::cross(position - worldCenterOfMass(), f), mode);
}

void Rigidbody::clearQueued() {
  linearRate_ = linearKick_ = torque_ = angularImpulse_ = angularRate_ = angularKick_ = {};
}

bool Rigidbody::hasQueued() const {
  // Exactly: however small, a queued push is the step's to apply.
  for (const Vec3* v : {&linearRate_, &linearKick_, &torque_, &angularImpulse_, &angularRate_, &angularKick_})
    if (v->x != 0 || v->y != 0 || v->z != 0) return true;
  return false;
}

void Rigidbody::sleep() {
  if (!rec_ || isKinematic_) return;
  // Queued pushes go first, or the next step would still apply them to the sleeping body.
  clearQueued();
  rec_->body.setLinearVelocity(btVector3(0, 0, 0));
  rec_->body.setAngularVelocity(btVector3(0, 0, 0));
  rec_->body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
  if (rec_) rec_->body.activate(true);
}

bool Rigidbody::isSleeping() const {
  return rec_ && !rec_->kinematic && rec_->body.getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::movePosition(Vec3 p) {
  if (!rec_) {
    transform()->setPosition(p);  // nothing simulates it: just place it
    return;
  }
  // A second call before the step replaces the first. The flag is needed because any position, the
  // origin included, is a valid target.
  movePosition_ = p;
  hasMovePosition_ = true;
  physics_->impl_->markBody(*rec_);
}

void Rigidbody::moveRotation(Quat r) {
  if (!rec_) {
    transform()->setRotation(r);
    return;
  }
  moveRotation_ = r;
  hasMoveRotation_ = true;
  physics_->impl_->markBody(*rec_);
}

Vec3 Rigidbody::position() const { return transform()->position(); }
Quat Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::setPosition(Vec3 p) { transform()->setPosition(p); }
void Rigidbody::setRotation(Quat r) { transform()->setRotation(r); }

Vec3 Rigidbody::worldCenterOfMass() const {
  // Bullet places a body's origin at its centre of mass. Outside the world that pose is not relied
  // on, and the object's position stands in.
  if (rec_ && rec_->inWorld) return toVec(rec_->body.getWorldTransform().getOrigin());
  return transform()->position();
}

}  // namespace pitch
