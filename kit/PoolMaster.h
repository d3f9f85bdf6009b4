#pragma once
// Creation and removal of scene objects through one class-wide door, so that objects hear
// "BeforeDestroy" before they go and can be removed after a delay by a routine that outlives the
// object that asked (it runs on `runner`, a Pooler on an object "Poolmaster" kept across loads).
//
// Removal after a delay counts the frame time each frame, after waiting one frame. A scene object
// that is gone or inactive when its turn comes is left alone and its removal forgotten (so
// deactivating an object cancels it, and reactivating does not bring it back); a component is
// removed whether or not its object is active. A time of 0 or less removes at once.
//
// The pool behind it is off: `poolingActive` is false and nothing in the game sets it, so every
// request copies its template and every removal destroys. Switched on, a template's Pooler keeps
// the copies it made; a removed copy whose Pooler has usePooling is deactivated and marked
// available, and the next request places it again instead of copying.

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "kit/QuarnelBehaviour.h"

namespace kit {

class Pooler;

struct PoolMaster {
  static inline bool poolingActive = false;

  // A copy of the template at the position and rotation; for a component, the same kind of
  // component on the copy. Null (with a log line) for a missing template.
  static pitch::GameObject* GetOne(const pitch::GameObject* original, pitch::Vec3 position = {},
                                   pitch::Quat rotation = pitch::Quat::identity());
  template <class T>
  static T* GetOne(const T* original, pitch::Vec3 position = {}, pitch::Quat rotation = pitch::Quat::identity());

  // Warns the object ("BeforeDestroy" to every component of it that handles it) and removes it
  // (the component alone, when a component is given) at the end of the frame.
  static void Destroy(pitch::Object* thing);
  // The same after `time` seconds of game time, as described above.
  static void Destroy(pitch::Object* thing, float time);

  // The runner of delayed removals, made in the current world on first use.
  static Pooler* runner();
  // The copies a template's Pooler has made while pooling was on.
  static std::vector<pitch::Ref<Pooler>>* poolOf(const Pooler* templatePooler);
  static void reset();

 private:
  static pitch::GameObject* copyOf(const pitch::GameObject* original, pitch::Vec3 position, pitch::Quat rotation);
  static pitch::Component* matching(const pitch::Component* original, pitch::GameObject* copy);
};

class Pooler : public QuarnelBehaviour {
 public:
  static void reflect(pitch::TypeBuilder<Pooler>& t);
  bool startsInactive = false;
  bool usePooling = true;
  bool isAvailable = false;
  bool IsActive() const { return !isAvailable; }

  template <class T>
  T* Instantiate(const T* toInstantiate, pitch::Vec3 position = {}, pitch::Quat rotation = pitch::Quat::identity()) {
    return PoolMaster::GetOne(toInstantiate, position, rotation);
  }
  void Destroy(pitch::Object* thing) { PoolMaster::Destroy(thing); }
  void Destroy(pitch::Object* thing, float time) { PoolMaster::Destroy(thing, time); }

 private:
  friend struct PoolMaster;
  bool pooledCopy_ = false;  // made by the pool, so its removal may return it there
};

template <class T>
T* PoolMaster::GetOne(const T* original, pitch::Vec3 position, pitch::Quat rotation) {
  if constexpr (std::is_same_v<T, pitch::GameObject>) {
    return GetOne(static_cast<const pitch::GameObject*>(original), position, rotation);
  } else {
    static_assert(std::is_base_of_v<pitch::Component, T>, "only scene objects and components are copied");
    pitch::GameObject* copy = GetOne(original ? original->gameObject() : nullptr, position, rotation);
    return copy ? dynamic_cast<T*>(matching(original, copy)) : nullptr;
  }
}

}  // namespace kit
