/*
 * Switches a component of its own object on or off by type name. Both handlers go through
 * setBehaviour, which finds the component, refuses the transform with a logged error and sets the
 * enabled state on anything else.
 */
#include "kit/AnimatedSpriteMessageComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace kit {

using namespace pitch;

void AnimatedSpriteMessageComponent::reflect(TypeBuilder<AnimatedSpriteMessageComponent>& t) {
  t.handler("EnableBehaviour", &AnimatedSpriteMessageComponent::EnableBehaviour);
  t.handler("DisableBehaviour", &AnimatedSpriteMessageComponent::DisableBehaviour);
}

void AnimatedSpriteMessageComponent::EnableBehaviour(std::string name) { setBehaviour(name, true); }
void AnimatedSpriteMessageComponent::DisableBehaviour(std::string name) { setBehaviour(name, false); }

void AnimatedSpriteMessageComponent::setBehaviour(const std::string& name, bool enabled) {
  Component* c = gameObject()->getComponent(name);
  // A name the object does not have is ignored without a log entry.
  if (!c) return;
  // The transform is the one component that is always on.
  if (c == transform()) {
    log::error("Type '{}' can't be {}", name, enabled ? "enabled" : "disabled");
    return;
  }
  c->setEnabled(enabled);
}

}  // namespace kit
