#pragma once
// Components are the behaviour attached to scene objects. The engine calls their hooks in the
// frame order of World::frame; a component overrides only the hooks it needs, and the registry
// notes which per-frame hooks a type overrides so the loop never calls empty ones.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace pitch {

class GameObject;
class Transform;
class World;
class Collider;
class Rigidbody;
struct TypeInfo;
template <class T>
class TypeBuilder;

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  // from the other collider toward this one
};

// What a contact callback is told about the other party.
struct Collision {
  Collider* collider = nullptr;  // the other collider
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other body, may be null for static scenery
  Transform* transform = nullptr;
  Vec3 relativeVelocity;
  std::vector<ContactPoint> contacts;
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  World& world() const;
  const TypeInfo& type() const { return *type_; }
  const std::string& name() const;
  const std::string& tag() const;
  bool compareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isActiveAndEnabled() const;

  template <class T>
  T* getComponent() const;

  // Lifecycle and frame hooks, called by the engine.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onDestroy() {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(Collider*) {}
  virtual void onTriggerStay(Collider*) {}
  virtual void onTriggerExit(Collider*) {}

  // Time-sliced routines owned by this component: stopped when its object is deactivated or
  // destroyed. The routine runs at once up to its first wait.
  RoutineHandle startRoutine(Routine routine);
  // Starts the registered handler of that name when it returns a routine, or calls it.
  RoutineHandle startRoutine(std::string_view handlerName);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  // Delayed calls of this component's own handlers by name, on scaled time.
  void invoke(std::string_view handler, float delay);
  void invokeRepeating(std::string_view handler, float delay, float rate);
  void cancelInvoke(std::string_view handler);
  void cancelInvoke();
  bool isInvoking(std::string_view handler) const;
  bool isInvoking() const;

  // Named messages to this component's object, its children, or its ancestors.
  void sendMessage(std::string_view handler, const Value& arg = {}) const;
  void broadcastMessage(std::string_view handler, const Value& arg = {}) const;
  void sendMessageUpwards(std::string_view handler, const Value& arg = {}) const;

  bool markedForDestroy() const { return destroyPending_; }

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyPending_ = false;
};

// Game scripts derive from Behaviour; it is a component with the enabled flag and routines.
using Behaviour = Component;

}  // namespace pitch
