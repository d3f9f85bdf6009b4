#pragma once
// Physics and lifecycle notifications as events other components subscribe to, so a script can
// hear the contacts or the disabling of an object it does not sit on.
//
// ColliderMessageRelay raises its collision events with the contact record and its trigger
// events with the other collider, on every contact begin, stay and end and every trigger enter,
// stay and exit of its object. LifecycleMessageRelay raises onDisable when it is disabled.
// (Content names the events onCollisionEnter ... onTriggerExit and onDisable; in code they sit
// beside the engine hooks of those names, so they are spelt without the "on".)

#include "engine/core/Component.h"
#include "kit/Event.h"

namespace kit {

class ColliderMessageRelay : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<ColliderMessageRelay>& t);
  using CollisionEvent = Event<ColliderMessageRelay*, const pitch::Collision&>;
  using TriggerEvent = Event<ColliderMessageRelay*, pitch::Collider*>;
  CollisionEvent collisionStay, collisionExit, collisionEnter;
  TriggerEvent triggerStay, triggerExit, triggerEnter;

  void onCollisionEnter(const pitch::Collision& c) override { collisionEnter.raise(this, c); }
  void onCollisionStay(const pitch::Collision& c) override { collisionStay.raise(this, c); }
  void onCollisionExit(const pitch::Collision& c) override { collisionExit.raise(this, c); }
  void onTriggerEnter(pitch::Collider* other) override { triggerEnter.raise(this, other); }
  void onTriggerStay(pitch::Collider* other) override { triggerStay.raise(this, other); }
  void onTriggerExit(pitch::Collider* other) override { triggerExit.raise(this, other); }
};

class LifecycleMessageRelay : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<LifecycleMessageRelay>& t);
  Event<LifecycleMessageRelay*> disabled;
  void onDisable() override { disabled.raise(this); }
};

}  // namespace kit
