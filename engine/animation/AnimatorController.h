#pragma once
// The data of an animator controller: typed parameters and, per layer, states (a clip and a
// speed) joined by transitions with conditions. Immutable once loaded and shared by every
// Animator that uses it; the Animator keeps the parameter values and the current states.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace pitch {

enum class AnimatorParamType { Bool, Int, Float, Trigger };

struct AnimatorParam {
  std::string name;
  AnimatorParamType type = AnimatorParamType::Bool;
  float defaultValue = 0;  // bools and triggers 0 or 1, ints whole numbers
};

// Bool and trigger conditions test "is set" (IsTrue) or "is clear" (IsFalse); ints compare with
// Equals, NotEquals, Greater and Less; floats with Greater and Less.
enum class ConditionOp { IsTrue, IsFalse, Equals, NotEquals, Greater, Less };

struct AnimatorCondition {
  int param = -1;  // index into the controller's parameters
  ConditionOp op = ConditionOp::IsTrue;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // state index in the layer; -1 for "any state"
  int to = -1;
  std::vector<AnimatorCondition> conditions;  // all must hold
  float exitTime = -1;                        // normalised time the source state must have reached; < 0: none
  float duration = 0;                         // seconds of cross-fade
  float offset = 0;                           // normalised time the destination starts at
};

struct AnimatorStateDef {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // null for an empty state
  float speed = 1;
};

struct AnimatorLayer {
  std::string name;
  int defaultState = 0;
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransition> transitions;  // in file order; the first that passes wins

  int findState(std::string_view name) const;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParam> params;
  std::vector<AnimatorLayer> layers;

  int findParam(std::string_view name) const;
};

}  // namespace pitch
