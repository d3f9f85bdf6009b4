/*
 * Runs a controller's states as clips on one ClipPlayer per layer, picks transitions from the
 * parameter values and applies root motion. Parameter and state calls go through ensure(), which
 * loads the controller on demand; build() then turns its data into players, state pointers and
 * starting values, indexed as in the controller. In a step each layer first looks for a transition
 * and then advances its player, so a newly entered state can move in that same step. Event
 * handlers run inside the step and may call back here, so a controller swap made by one is
 * completed only after the layer loop.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace pitch {

void Animator::reflect([[maybe_unused]] TypeBuilder<Animator>& t) {
  t.field("controller", &Animator::controller);
  t.field("applyRootMotion", &Animator::applyRootMotion);
  t.field("speed", &Animator::speed);
}

namespace {
// States without a clip still count time, one "length" per second, so exit times work on them.
std::shared_ptr<const AnimationClip> emptyClip() {
  // Built on first use and shared by the states that have no clip. With a length of 1, an exitTime
  // of 2.5 is reached after 2.5 seconds at speed 1.
  static const std::shared_ptr<const AnimationClip> clip = [] {
    auto c = std::make_shared<AnimationClip>();
    c->name = "(empty)";
    c->length = 1;
    return c;
  }();
  return clip;
}

const char* typeName(AnimatorParamType t) {
  switch (t) {
    case AnimatorParamType::Bool:
      return "bool";
    case AnimatorParamType::Int:
      return "int";
    case AnimatorParamType::Float:
      return "float";
    case AnimatorParamType::Trigger:
      return "trigger";
  }
  return "?";
}
}  // namespace

// Clearing attempted_ forces a new lookup and build even when the name is unchanged, so this also
// restarts the current controller. Without an animation server the flag stays false and a later
// call tries again.
void Animator::setController(std::string_view name) {
  controller = std::string(name);
  attempted_ = false;
  ensure();
}

// Keeps the name field and loaded_ equal, so ensure() accepts this controller without asking the
// library. Writing another name to the field later replaces it. Null leaves the animator without a
// controller.
void Animator::setController(std::shared_ptr<const AnimatorController> c) {
  ctrl_ = std::move(c);
  controller = ctrl_ ? ctrl_->name : std::string();
  loaded_ = controller;
  attempted_ = true;
  build();
}

const AnimatorController* Animator::runtimeController() { return ensure() ? ctrl_.get() : nullptr; }

// Comparing the field with loaded_ catches a name written directly to it, for instance by scene
// data. A failed lookup is remembered too: ctrl_ stays null and the library is not asked again
// until the name changes or setController() is called.
bool Animator::ensure() {
  if (attempted_ && loaded_ == controller) return ctrl_ != nullptr;
  if (controller.empty()) {
    ctrl_.reset();
    loaded_.clear();
    attempted_ = true;
    build();
    return false;
  }
  AnimationSystem* sys = world().system<AnimationSystem>();
  if (!sys) return false;  // no server yet: loaded once there is one
  ctrl_ = sys->clips().controller(controller);
  loaded_ = controller;
  attempted_ = true;
  build();
  return ctrl_ != nullptr;
}

void Animator::build() {
  if (stepping_) {
    // A handler called from this animator's own step swapped the controller: the layers being
    // stepped stay alive until the step is over.
    rebuildPending_ = true;
    return;
  }
  rebuildPending_ = false;
  layers_.clear();
  values_.clear();
  warned_.clear();
  if (!ctrl_) return;
  for (const AnimatorParam& p : ctrl_->params) values_.push_back(p.defaultValue);
  // Sized once, before references to the elements are taken, so none of them moves while it is
  // being filled.
  layers_.resize(ctrl_->layers.size());
  for (size_t i = 0; i < ctrl_->layers.size(); ++i) {
    const AnimatorLayer& def = ctrl_->layers[i];
    Layer& layer = layers_[i];
    for (const AnimatorStateDef& sd : def.states) {
      auto clip = sd.clip ? sd.clip : emptyClip();
      // Read before the clip is moved into the player on the next line.
      const bool loops = clip->wrapMode == WrapMode::Loop;
      AnimationState* s = layer.player.addState(sd.name, std::move(clip));
      s->speed = sd.speed;
      // A Once state would be halted by the player at its end, losing its pose and time.
      // ClampForever keeps it enabled and lets its time run on, which exit times at or beyond the
      // clip's end rely on.
      s->wrapMode = loops ? WrapMode::Loop : WrapMode::ClampForever;
      layer.states.push_back(s);
    }
    enter(layer, def.defaultState, 0, 0);
  }
}

// Returns the parameter's index, or -1 if it can't be used. A Bool request also accepts a trigger,
// but a Trigger request does not accept a bool. Warnings are remembered by name alone until the
// next build.
int Animator::param(std::string_view name, AnimatorParamType type) {
  if (!ensure()) return -1;
  const int i = ctrl_->findParam(name);
  const bool fits =
      i >= 0 &&
      (ctrl_->params[static_cast<size_t>(i)].type == type ||
       (type == AnimatorParamType::Bool && ctrl_->params[static_cast<size_t>(i)].type == AnimatorParamType::Trigger));
  if (fits) return i;
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    const std::string n(name), path = gameObject()->path();
    if (i < 0)
      log::warning("animator on {}: controller \"{}\" has no parameter \"{}\"", path, ctrl_->name, n);
    else
      log::warning("animator on {}: parameter \"{}\" is a {}, not a {}", path, n,
                   typeName(ctrl_->params[static_cast<size_t>(i)].type), typeName(type));
  }
  return -1;
}

bool Animator::getBool(std::string_view name) {
  const int i = param(name, AnimatorParamType::Bool);
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

void Animator::setBool(std::string_view name, bool value) {
  const int i = param(name, AnimatorParamType::Bool);
  if (i >= 0) values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

int Animator::getInteger(std::string_view name) {
  const int i = param(name, AnimatorParamType::Int);
  return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}

void Animator::setInteger(std::string_view name, int value) {
  const int i = param(name, AnimatorParamType::Int);
  // Values share one float array, so whole numbers are exact up to 16777216 in magnitude.
  if (i >= 0) values_[static_cast<size_t>(i)] = static_cast<float>(value);
}

float Animator::getFloat(std::string_view name) {
  const int i = param(name, AnimatorParamType::Float);
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

void Animator::setFloat(std::string_view name, float value) {
  const int i = param(name, AnimatorParamType::Float);
  if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

void Animator::setTrigger(std::string_view name) {
  const int i = param(name, AnimatorParamType::Trigger);
  if (i >= 0) values_[static_cast<size_t>(i)] = 1;
}

void Animator::resetTrigger(std::string_view name) {
  const int i = param(name, AnimatorParamType::Trigger);
  if (i >= 0) values_[static_cast<size_t>(i)] = 0;
}

bool Animator::hasParameter(std::string_view name) { return ensure() && ctrl_->findParam(name) >= 0; }

Animator::Layer* Animator::layerAt(int layer) {
  // While a rebuild is pending, layers_ still belongs to the old controller but ctrl_ is the new
  // one, so their indices must not be mixed. Until the step ends, state calls made by handlers
  // therefore do nothing or return an empty result.
  if (!ensure() || rebuildPending_ || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return nullptr;
  return &layers_[static_cast<size_t>(layer)];
}

void Animator::play(std::string_view stateName, int layer, float normalizedTime) {
  crossFade(stateName, 0, layer, normalizedTime);
}

void Animator::crossFade(std::string_view stateName, float duration, int layer, float normalizedTime) {
  Layer* l = layerAt(layer);
  if (!l) return;
  const int s = ctrl_->layers[static_cast<size_t>(layer)].findState(stateName);
  if (s < 0) {
    const std::string n(stateName), path = gameObject()->path();
    log::warning("animator on {}: controller \"{}\" has no state \"{}\" in layer {}", path, ctrl_->name, n, layer);
    return;
  }
  enter(*l, s, duration, normalizedTime);
}

void Animator::enter(Layer& layer, int state, float duration, float normalizedTime) {
  if (state < 0 || static_cast<size_t>(state) >= layer.states.size()) return;
  AnimationState* s = layer.states[static_cast<size_t>(state)];
  // The start is a fraction of the clip: 0.5 in a 2 second clip starts at 1 second. Entering the
  // current state restarts it.
  layer.player.crossFadeFrom(s, duration, normalizedTime * s->length());
  // Set at once, so during a blend currentState() already reports the destination.
  layer.current = state;
}

AnimatorStateInfo Animator::currentState(int layer) {
  Layer* l = layerAt(layer);
  if (!l || l->current < 0) return {};
  const AnimationState* s = l->states[static_cast<size_t>(l->current)];
  AnimatorStateInfo info;
  // A view into the controller's own string, valid only while that controller is alive.
  info.name = ctrl_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l->current)].name;
  info.normalizedTime = s->normalizedTime();
  info.length = s->length();
  info.speed = s->speed;
  info.loop = s->wrapMode == WrapMode::Loop;
  return info;
}

bool Animator::isInTransition(int layer) {
  Layer* l = layerAt(layer);
  return l && l->player.fading();
}

int Animator::layerCount() { return ensure() ? static_cast<int>(layers_.size()) : 0; }

// The pointer belongs to the layer's player and dies at the next build, so it should not be kept
// across a controller swap.
AnimationState* Animator::clipState(std::string_view stateName, int layer) {
  Layer* l = layerAt(layer);
  return l ? l->player.find(stateName) : nullptr;
}

void Animator::rebind() {
  for (Layer& l : layers_) l.player.rebind();
}

bool Animator::holds(const AnimatorCondition& c) const {
  const float v = values_[static_cast<size_t>(c.param)];
  switch (c.op) {
    case ConditionOp::IsTrue:
      return v != 0;
    case ConditionOp::IsFalse:
      return v == 0;
    case ConditionOp::Equals:
      // Both sides are rounded, so a threshold of 2.4 matches the value 2.
      return std::lround(v) == std::lround(c.threshold);
    case ConditionOp::NotEquals:
      return std::lround(v) != std::lround(c.threshold);
    case ConditionOp::Greater:
      return v > c.threshold;
    case ConditionOp::Less:
      return v < c.threshold;
  }
  return false;
}

void Animator::evaluate(Layer& layer, const AnimatorController& ctrl, size_t index) {
  if (layer.current < 0 || layer.player.fading()) return;
  const AnimatorLayer& def = ctrl.layers[index];
  const AnimationState* cur = layer.states[static_cast<size_t>(layer.current)];
  for (const AnimatorTransition& t : def.transitions) {
    // An "any" transition into the current state is skipped, or it would restart that state
    // whenever its conditions held. One that names the state as both source and target is allowed.
    if (t.from >= 0 ? t.from != layer.current : t.to == layer.current) continue;
    if (t.exitTime >= 0 && cur->normalizedTime() < t.exitTime) continue;
    // An empty condition list passes, leaving the exit time, if there is one, as the only gate.
    if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) { return holds(c); }))
      continue;
    // Only triggers tested by the taken transition are cleared. Values are shared between layers,
    // so a later layer no longer sees that trigger in this step.
    for (const AnimatorCondition& c : t.conditions)
      if (ctrl.params[static_cast<size_t>(c.param)].type == AnimatorParamType::Trigger)
        values_[static_cast<size_t>(c.param)] = 0;
    enter(layer, t.to, t.duration, t.offset);
    return;
  }
}

void Animator::stepAnimation(float dt) {
  if (!ensure()) return;
  RootMotion root;
  stepping_ = true;
  // The local pointer also keeps the old controller's data alive for evaluate().
  const auto ctrl = ctrl_;  // a handler may swap the controller; this step finishes with the old one
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (!rebuildPending_) evaluate(layers_[i], *ctrl, i);
    // Scaling dt scales fades as well as clips: at speed 2 a 0.2 second blend takes 0.1 seconds.
    layers_[i].player.step(dt * speed, gameObject(), transform(), applyRootMotion ? &root : nullptr);
  }
  // Must be cleared before the build() below, which would otherwise just postpone itself again.
  stepping_ = false;
  if (applyRootMotion && root.any) {
    // Applied once, after every layer has added its share. The offset goes through the transform
    // as it stood before this step's turn, and the turn is multiplied on the right, so it is local
    // to the figure.
    Transform* t = transform();
    t->setPositionAndRotation(t->position() + t->transformVector(root.deltaPosition),
                              t->rotation() * root.deltaRotation);
  }
  if (rebuildPending_) build();
}

}  // namespace pitch
