/*
 * Attaches components to a scene object and keeps its cached active state in step with its
 * ancestors. A changed flag is combined with the parent's cached state and passed down the tree,
 * with the World told on the way unless the object is staged. Messages use the cached state to
 * skip inactive objects.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace pitch {

GameObject::GameObject(World& world, std::string objectName) : name(std::move(objectName)), world_(&world) {}

GameObject::~GameObject() = default;

Component* GameObject::addComponent(const TypeInfo& type) {
  if (!type.create) return nullptr;
  // An object has one transform; asking for another returns it.
  if (&type == &typeOf<Transform>() && transform_) return transform_;
  std::unique_ptr<Component> c(type.create());
  c->gameObject_ = this;
  c->type_ = &type;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  world_->markOrderDirty();
  // Owner and type are already set here because awake may use them. A staged or inactive object
  // only stores the component.
  if (!staged_ && activeInHierarchy_) {
    world_->awakeComponent(raw);
    // Read after waking, so a component that switches itself off in awake is not enabled.
    if (raw->enabled_) world_->enableComponent(raw);
  }
  return raw;
}

Component* GameObject::getComponent(std::string_view typeName) const {
  const TypeInfo* t = registry().find(typeName);
  return t ? getComponent(*t) : nullptr;
}

Component* GameObject::getComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (type.isInstance(c.get())) return c.get();
  return nullptr;
}

void GameObject::setLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  if (PlacementWatcher* w = transform_->watcher()) w->layerChanged(*transform_);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  updateActiveInHierarchy();
}

void GameObject::updateActiveInHierarchy() {
  const Transform* p = transform_->parent();
  const bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
  const bool now = activeSelf_ && parentActive;
  // An unchanged result ends the walk: a child whose own flag is off stays inactive when its
  // parent wakes, so nothing below it changes.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  world_->markOrderDirty();
  if (staged_) {
    for (Transform* c : transform_->children()) c->gameObject()->updateActiveInHierarchy();
    return;
  }
  // Wake and enable this object before its children, disable children before this object.
  if (now) {
    world_->onActivated(this);
    // Indexed, with the size read anew each time, because hooks may change the child list and
    // invalidate iterators.
    for (size_t i = 0; i < transform_->children().size(); ++i)
      transform_->children()[i]->gameObject()->updateActiveInHierarchy();
  } else {
    for (size_t i = 0; i < transform_->children().size(); ++i)
      transform_->children()[i]->gameObject()->updateActiveInHierarchy();
    world_->onDeactivated(this);
  }
}

void GameObject::sendMessage(std::string_view handler, const Value& arg) {
  if (!activeInHierarchy_) return;
  World::callHandler(this, handler, arg);
}

void GameObject::broadcastMessage(std::string_view handler, const Value& arg) {
  if (!activeInHierarchy_) return;
  World::callHandler(this, handler, arg);
  for (size_t i = 0; i < transform_->children().size(); ++i)
    transform_->children()[i]->gameObject()->broadcastMessage(handler, arg);
}

void GameObject::sendMessageUpwards(std::string_view handler, const Value& arg) {
  // An inactive ancestor is skipped but the climb goes on, whereas a broadcast stops at an
  // inactive object.
  for (Transform* t = transform_; t; t = t->parent())
    if (t->gameObject()->activeInHierarchy_) World::callHandler(t->gameObject(), handler, arg);
}

std::string GameObject::path() const {
  std::string p = name;
  // Each ancestor goes in front: for B under A, "B" becomes "A/B".
  for (const Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
  return p;
}

}  // namespace pitch
