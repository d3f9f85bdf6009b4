#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform and a list of components.
// Objects are owned by their World and created and destroyed only through it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace pitch {

class GameObject final : public Object {
 public:
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  // 0 to 31: what cameras draw it and what it may touch in the physics.
  int layer() const { return layer_; }
  void setLayer(int layer);
  // The content file whose entry built this object, so that a warning about what the entry
  // asked for (a clip, a handler) can name it; null for objects made by code.
  std::shared_ptr<const std::string> sourceFile;

  World& world() const { return *world_; }
  Transform* transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool compareTag(std::string_view t) const { return tag == t; }
  bool markedForDestroy() const { return destroyPending_; }
  bool keptAcrossLoads() const { return keepAcrossLoads_; }

  template <class T>
  T* addComponent() {
    return static_cast<T*>(addComponent(typeOf<T>()));
  }
  Component* addComponent(const TypeInfo& type);

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = componentCast<T>(c.get())) return t;
    return nullptr;
  }
  // By registered type name, including types derived from it.
  Component* getComponent(std::string_view typeName) const;
  Component* getComponent(const TypeInfo& type) const;

  template <class T>
  void getComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = componentCast<T>(c.get())) out.push_back(t);
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  void sendMessage(std::string_view handler, const Value& arg = {});
  void broadcastMessage(std::string_view handler, const Value& arg = {});
  void sendMessageUpwards(std::string_view handler, const Value& arg = {});

  // "Parent/Child" path from the root of the hierarchy, for reports and errors.
  std::string path() const;

 private:
  friend class World;
  friend class Component;
  friend class Transform;
  GameObject(World& world, std::string objectName);
  void updateActiveInHierarchy();

  World* world_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool staged_ = false;  // built by a loader, not yet part of the running scene
  bool destroyPending_ = false;
  bool keepAcrossLoads_ = false;
  size_t slot_ = 0;  // index in World's object list
};

template <class T>
T* Component::getComponent() const {
  return gameObject_->getComponent<T>();
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && !staged_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (Transform* c : transform_->children())
    if (T* t = c->gameObject()->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && !staged_) return;
  getComponents<T>(out);
  for (Transform* c : transform_->children()) c->gameObject()->getComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject()->getComponent<T>()) return c;
  return nullptr;
}

}  // namespace pitch
