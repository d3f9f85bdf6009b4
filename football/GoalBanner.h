#pragma once
// The banner of a goal: "GOAL" and the scorer's name (an own goal says so) over the pitch while
// the scorers celebrate, from the goal to the kick-off that follows it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace football {

class CoreGame;

class GoalBanner : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<GoalBanner>& t);
  pitch::Ref<pitch::GameObject> banner;       // shown during the goal sequence
  pitch::Ref<pitch::GameObject> scorerLabel;  // a text inside it
  pitch::Ref<pitch::GameObject> shield;       // the scoring team's shield (an image inside it)
  pitch::Ref<pitch::GameObject> teamLabel;    // and its short name

  // What the banner says under "GOAL" for a goal credited to `scorer` when `localScored`.
  static std::string scorerLine(const pitch::GameObject* scorer, bool localScored);

  void start() override;
  void lateUpdate() override;

 private:
  pitch::Ref<CoreGame> core_;
  bool shown_ = false;
};

}  // namespace football
