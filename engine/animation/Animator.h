#pragma once
// A small animation state machine ("Animator"), as the penalty scenes' keeper and kicker need:
// bool, int, float and trigger parameters; per layer, states that play a clip at a speed, and
// transitions with conditions and an optional exit time. The controller (the states and
// transitions, see AnimationLibrary for its file) can be swapped while running.
//
// Each step, per layer: unless a transition is still blending, the first transition (in file
// order) from the current state or from "any" state whose conditions hold and whose exit time
// has been reached is taken, consuming the triggers it tested; then the layer's clips advance,
// fire their events on the object's components and pose the bones. Layers are applied in order,
// so a later layer overrides the bones it keys. A state whose clip does not loop holds its last
// pose and stays current, its normalised time growing past 1.
//
// Scene fields: "controller" (name under assets/anim/controllers/), "applyRootMotion" (the clips'
// "root" keys move the object), "speed" (multiplies every state's speed).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPlayer.h"

namespace pitch {

struct AnimatorStateInfo {
  std::string_view name;  // empty when there is no controller
  float normalizedTime = 0;
  float length = 0;  // seconds of the state's clip
  float speed = 1;
  bool loop = false;
  bool isName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator : public AnimatedComponent {
 public:
  static void reflect(pitch::TypeBuilder<Animator>& t);
  std::string controller;
  bool applyRootMotion = false;
  float speed = 1;

  // Swaps the controller now: parameters go back to their defaults and every layer enters its
  // default state.
  void setController(std::string_view name);
  void setController(std::shared_ptr<const AnimatorController> c);
  const AnimatorController* runtimeController();

  // Parameters. A name the controller lacks, or of another type, is ignored (logged once).
  bool getBool(std::string_view name);
  void setBool(std::string_view name, bool value);
  int getInteger(std::string_view name);
  void setInteger(std::string_view name, int value);
  float getFloat(std::string_view name);
  void setFloat(std::string_view name, float value);
  // Stays set until a transition that tests it is taken, or it is reset.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool hasParameter(std::string_view name);

  // Jumps to a state at once (no blend, no events before the start time).
  void play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
  void crossFade(std::string_view stateName, float duration, int layer = 0, float normalizedTime = 0);
  AnimatorStateInfo currentState(int layer = 0);
  bool isInTransition(int layer = 0);
  int layerCount();
  // The playing state behind a controller state, for its speed or time.
  AnimationState* clipState(std::string_view stateName, int layer = 0);
  void rebind();

  void stepAnimation(float dt) override;

 private:
  struct Layer {
    ClipPlayer player;
    std::vector<AnimationState*> states;  // by controller state index
    int current = -1;
  };
  bool ensure();
  void build();
  int param(std::string_view name, AnimatorParamType type);
  bool holds(const AnimatorCondition& c) const;
  void evaluate(Layer& layer, const AnimatorController& ctrl, size_t index);
  void enter(Layer& layer, int state, float duration, float normalizedTime);
  Layer* layerAt(int layer);

  std::shared_ptr<const AnimatorController> ctrl_;
  std::string loaded_;  // the `controller` name ctrl_ came from
  bool attempted_ = false;
  std::vector<float> values_;  // by parameter index
  std::vector<Layer> layers_;
  std::vector<std::string> warned_;
  bool stepping_ = false;
  bool rebuildPending_ = false;
};

}  // namespace pitch
