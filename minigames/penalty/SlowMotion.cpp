/*
 * Watches a struck ball each frame and slows the game's clock once when it nears the goal on a
 * close call. While active is set, update() only holds and then eases the time scale; otherwise it
 * tests the ball against the judge's goal line and the keeper.
 */
#include "minigames/penalty/SlowMotion.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "minigames/penalty/Current.h"
#include "minigames/penalty/GoalJudge.h"
#include "minigames/penalty/KeeperMover.h"
#include "minigames/penalty/PenaltyKeeper.h"
#include "minigames/penalty/ShotController.h"

namespace minigames::penalty {

using pitch::Vec3;

void SlowMotion::reflect(pitch::TypeBuilder<SlowMotion>& t) {
  t.field("active", &SlowMotion::active);
  t.field("zone", &SlowMotion::zone);
  t.field("scale", &SlowMotion::scale);
  t.field("hold", &SlowMotion::hold);
  t.field("closeCall", &SlowMotion::closeCall);
}

SlowMotion* SlowMotion::current() { return Current<SlowMotion>::ref.get(); }

void SlowMotion::awake() { Current<SlowMotion>::ref = this; }

void SlowMotion::onDestroy() {
  if (Current<SlowMotion>::ref == this) Current<SlowMotion>::ref.reset();
}

void SlowMotion::update() {
  const float ts = pitch::Time::timeScale();
  // Writing a scale during a pause would end the pause.
  if (ts <= 0) return;
  // Real time, so the slowed clock does not stretch the hold.
  const float now = pitch::Time::realtimeSinceStartup();
  if (active) {
    if (now < until_) {
      pitch::Time::setTimeScale(scale);
    } else if (easing_) {
      // Halves the gap to full speed each frame: 0.35 goes to 0.675, then 0.8375, and snaps to 1
      // on the sixth frame.
      const float next = ts + (1 - ts) * 0.5f;
      pitch::Time::setTimeScale(next > 0.98f ? 1.0f : next);
      easing_ = next <= 0.98f;
    }
    return;
  }
  const ShotController* shots = ShotController::current();
  const GoalJudge* judge = GoalJudge::current();
  if (!shots || !judge || judge->decided() || shots->phase() != ShotController::Phase::Struck) return;
  const pitch::Rigidbody* ball = shots->ballBody();
  if (!ball) return;
  const Vec3 rel = ball->position() - judge->linePoint();
  const float ahead = Vec3::dot(rel, judge->lineNormal());
  // The normal points toward the pitch, so an approaching ball has a negative speed along it.
  const bool coming = Vec3::dot(ball->velocity(), judge->lineNormal()) < -1;
  if (!coming || ahead <= 0 || ahead > zone) return;
  const float across = Vec3::dot(rel, judge->kickerRight());
  // Near or beyond a post, or near or over the bar: with halfWidth 3.5, from 2.9 outward.
  bool close = std::fabs(across) > judge->halfWidth - 0.6f || rel.y > judge->height - 0.5f;
  if (const KeeperMover* mover = KeeperMover::current())
    if (const pitch::Transform* k = mover->keeper ? mover->keeper.get() : mover->transform())
      close = close || std::fabs(Vec3::dot(k->position() - ball->position(), judge->kickerRight())) < closeCall;
  if (!close) return;
  active = true;
  easing_ = true;
  until_ = now + hold;
  pitch::Time::setTimeScale(scale);
}

}  // namespace minigames::penalty
