#pragma once
// Actions run after a delay, owned by a scene object: they count scaled game time (a pause holds
// them), die with their owner, and can all be cancelled at once, as the shoot-out cancels its
// pending turn change on a restart. The owner gets a DelayedCalls component on first use.

#include <cstddef>
#include <functional>

#include "engine/core/Component.h"

namespace minigames::penalty {

class DelayedCalls : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<DelayedCalls>& t);

  // Runs `action` after `seconds` of game time unless cancelled first; a delay of 0 or less runs
  // it on the next routine phase. Nothing happens while the owner is inactive or after it is gone.
  static void call(pitch::GameObject* owner, float seconds, std::function<void()> action);
  // Drops every action the owner still has pending.
  static void cancelAll(pitch::GameObject* owner);
  static size_t pending(const pitch::GameObject* owner);

  // Deactivation stops the routines that carry the actions.
  void onDisable() override { pending_ = 0; }

 private:
  pitch::Routine run(float seconds, std::function<void()> action);
  size_t pending_ = 0;
};

}  // namespace minigames::penalty
