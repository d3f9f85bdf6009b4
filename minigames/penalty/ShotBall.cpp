/*
 * Pushes the ball sideways in fixedUpdate() from beginCurve() until its first collision or
 * stopCurve(), and passes what it hit to the current goal judge.
 */
#include "minigames/penalty/ShotBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "minigames/penalty/GoalJudge.h"
#include "minigames/penalty/PenaltyKeeper.h"

namespace minigames::penalty {

void ShotBall::reflect(pitch::TypeBuilder<ShotBall>&) {}

void ShotBall::beginCurve(pitch::Vec3 acceleration) {
  curve_ = acceleration;
  curving_ = acceleration.sqrMagnitude() > 0;
}

void ShotBall::fixedUpdate() {
  if (!curving_) return;
  // Multiplying by the mass turns the acceleration into a force, so a heavier ball bends just as
  // much.
  if (auto* b = getComponent<pitch::Rigidbody>()) b->addForce(curve_ * b->mass());
}

void ShotBall::onCollisionEnter(const pitch::Collision& c) {
  // Stands before the judge check, so the bend also ends in a scene without a judge.
  curving_ = false;
  GoalJudge* judge = GoalJudge::current();
  if (!judge || !c.gameObject) return;
  if (c.gameObject->getComponent<KeeperHitbox>())
    judge->noteTouch(Touch::Keeper);
  else if (c.gameObject->compareTag("Woodwork"))
    judge->noteTouch(Touch::Woodwork);
  else if (c.gameObject->compareTag("Wall"))
    judge->noteTouch(Touch::Wall);
}

}  // namespace minigames::penalty
