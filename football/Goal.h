#pragma once
// The goal-mouth trigger. A ball entering it is a goal for the side attacking this goal (told by
// the tag of this goal's keeper) unless the match is already celebrating one; either way it
// (re)starts the goal sequence, in any state, so a restart kicked straight in ends its sequence.
// Its forward axis points out of the goal toward the pitch. Nothing counts after the final
// whistle.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace football {

class Ball;
class CoreGame;

class Goal : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Goal>& t);
  pitch::Ref<football::Ball> Ball;
  pitch::Ref<pitch::GameObject> goalKeeper;
  std::vector<std::string> goalSounds;     // clip names
  pitch::Ref<CoreGame> ingame;             // the controller; the main camera's is used when there is one
  pitch::Ref<pitch::GameObject> confetti;  // effect template, started over the goal at every goal counted

  void start() override;
  void onTriggerEnter(pitch::Collider* other) override;
};

}  // namespace football
