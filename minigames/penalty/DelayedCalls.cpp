/*
 * Runs each delayed action as a routine on a component of its owner, with a counter of those still
 * waiting. The counter goes up when a call is accepted, down when its wait ends, and to zero on a
 * cancel or when the component is disabled.
 */
#include "minigames/penalty/DelayedCalls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace minigames::penalty {

void DelayedCalls::reflect(pitch::TypeBuilder<DelayedCalls>&) {}

void DelayedCalls::call(pitch::GameObject* owner, float seconds, std::function<void()> action) {
  if (!owner || !action) return;
  auto* calls = owner->getComponent<DelayedCalls>();
  if (!calls) calls = owner->addComponent<DelayedCalls>();
  // Refused before the counter rises, so pending() does not count an action that was never
  // started.
  if (!calls->isActiveAndEnabled()) return;
  ++calls->pending_;
  calls->startRoutine(calls->run(seconds, std::move(action)));
}

void DelayedCalls::cancelAll(pitch::GameObject* owner) {
  auto* calls = owner ? owner->getComponent<DelayedCalls>() : nullptr;
  if (!calls) return;
  calls->stopAllRoutines();
  calls->pending_ = 0;
}

size_t DelayedCalls::pending(const pitch::GameObject* owner) {
  const auto* calls = owner ? owner->getComponent<DelayedCalls>() : nullptr;
  return calls ? calls->pending_ : 0;
}

pitch::Routine DelayedCalls::run(float seconds, std::function<void()> action) {
  co_await pitch::WaitSeconds{seconds};
  // Lowered before the action runs, so an action that asks pending() does not find itself, and one
  // that queues another call adds to a correct count.
  if (pending_ > 0) --pending_;
  action();
}

}  // namespace minigames::penalty
