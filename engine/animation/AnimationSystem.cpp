#include "engine/animation/AnimationSystem.h"

#include <algorithm>

namespace pitch {

void AnimatedComponent::onEnable() {
  if (auto* s = world().system<AnimationSystem>()) s->add(this);
}

void AnimatedComponent::onDisable() {
  if (auto* s = world().system<AnimationSystem>()) s->remove(this);
}

AnimationSystem::AnimationSystem(std::string animFolder) : library_(std::move(animFolder)) {}

void AnimationSystem::add(AnimatedComponent* c) {
  for (const auto& m : members_)
    if (m == c) return;
  members_.push_back(c);
}

void AnimationSystem::remove(AnimatedComponent* c) {
  auto it = std::find(members_.begin(), members_.end(), c);
  if (it != members_.end()) members_.erase(it);  // keeps the stepping order stable
}

void AnimationSystem::animate(World& world, float dt) {
  if (scanned_ != &world) {
    scanned_ = &world;
    members_.clear();
    std::vector<AnimatedComponent*> found;
    world.findObjectsOfType<AnimatedComponent>(found);
    for (AnimatedComponent* c : found)
      if (c->isActiveAndEnabled()) add(c);
  }
  // Handlers called by clip events may enable, disable or create figures: step the members as
  // they were when the step began, skipping any that went away meanwhile.
  stepping_.assign(members_.begin(), members_.end());
  for (const auto& ref : stepping_) {
    AnimatedComponent* c = ref.get();
    if (c && c->isActiveAndEnabled()) c->stepAnimation(dt);
  }
  std::erase_if(members_, [](const Ref<AnimatedComponent>& r) { return !r; });
}

}  // namespace pitch
