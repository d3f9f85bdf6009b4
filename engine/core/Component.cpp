/*
 * Gives components short calls that are passed on to the owning GameObject or its World, which do
 * the actual work with hooks, routines, timers and messages. The calls go through gameObject_,
 * which is still null during construction, so a derived constructor cannot use them.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace pitch {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::compareTag(std::string_view t) const { return gameObject_->tag == t; }

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // The flag is stored first, so a change made on an inactive or staged object is remembered
  // although no enable or disable call goes to the World from here.
  if (!gameObject_->activeInHierarchy_ || gameObject_->staged_) return;
  if (e)
    world().enableComponent(this);
  else
    world().disableComponent(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy_; }

RoutineHandle Component::startRoutine(Routine routine) { return world().startRoutine(std::move(routine), this); }

RoutineHandle Component::startRoutine(std::string_view handlerName) {
  const HandlerInfo* h = type_->findHandler(handlerName);
  if (!h) {
    log::warning("routine '{}' not found on {}", handlerName, type_->name);
    return {};
  }
  // The handler runs right here, with no arguments, whether or not it returns a routine.
  h->call(*this, {});
  // The handle is fetched from the World straight after the call, before another start can replace
  // it. A plain handler yields an empty handle.
  return h->returnsRoutine ? world().lastStartedRoutine() : RoutineHandle{};
}

void Component::stopRoutine(RoutineHandle handle) { world().stopRoutine(handle); }
void Component::stopAllRoutines() { world().stopRoutinesOf(this); }

// A rate of 0 marks a single call; invokeRepeating uses the same World function with its own rate.
void Component::invoke(std::string_view handler, float delay) { world().invoke(this, handler, delay, 0); }
void Component::invokeRepeating(std::string_view handler, float delay, float rate) {
  world().invoke(this, handler, delay, rate);
}
void Component::cancelInvoke(std::string_view handler) { world().cancelInvoke(this, handler); }
void Component::cancelInvoke() { world().cancelInvoke(this, {}); }
bool Component::isInvoking(std::string_view handler) const { return world().isInvoking(this, handler); }
bool Component::isInvoking() const { return world().isInvoking(this, {}); }

void Component::sendMessage(std::string_view handler, const Value& arg) const {
  gameObject_->sendMessage(handler, arg);
}
void Component::broadcastMessage(std::string_view handler, const Value& arg) const {
  gameObject_->broadcastMessage(handler, arg);
}
void Component::sendMessageUpwards(std::string_view handler, const Value& arg) const {
  gameObject_->sendMessageUpwards(handler, arg);
}

}  // namespace pitch
