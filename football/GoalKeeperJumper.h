#pragma once
// The dive volume in front of a keeper (a trigger child of the keeper object). When the ball
// enters it, this decides whether and which way the keeper dives: only for a fast ball heading
// into the goal, in front of the keeper, predicted wide of its centre line; and one time in five
// the keeper simply does not react.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace football {

class CoreGame;
class GoalKeeperr;

class GoalKeeperJumper : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<GoalKeeperJumper>& t);
  pitch::Ref<GoalKeeperr> goalKeeper;
  pitch::Ref<CoreGame> coreGame;

  static constexpr float kMinShotSpeed = 6;
  static constexpr float kCentreLine = 0.4f;  // sideways distance the keeper covers without diving
  static constexpr float kLowDive = 1;        // predicted height below which the dive is low

  // The decision for a ball at `ballPosition` moving at `velocity` with or without an owner;
  // true when the keeper was sent diving. `draw` is the one-in-five roll (0 ignores the ball).
  bool Decide(pitch::Vec3 ballPosition, pitch::Vec3 velocity, bool ballHasOwner, int draw);

  void start() override;
  void onTriggerEnter(pitch::Collider* other) override;
};

}  // namespace football
