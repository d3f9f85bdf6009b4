/*
 * Moves the keeper along x on physics steps. slideHook hands over the target, and until it has
 * done so fixedUpdate returns at once.
 */
#include "minigames/MyKeeperJump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "minigames/penalty/PenaltyKeeper.h"

namespace minigames {

void MyKeeperJump::reflect(pitch::TypeBuilder<MyKeeperJump>& tb) {
  tb.field("target", &MyKeeperJump::target);
  tb.field("oldPos", &MyKeeperJump::oldPos);
  tb.field("rate", &MyKeeperJump::rate);
  tb.field("t", &MyKeeperJump::t);
}

void MyKeeperJump::slideHook(pitch::GameObject* keeper) {
  if (!keeper) return;
  auto* jump = keeper->getComponent<MyKeeperJump>();
  auto* kit = keeper->getComponent<penalty::PenaltyKeeper>();
  // A slide already marked for destruction gets no new target.
  if (jump && kit && !jump->markedForDestroy()) jump->target = kit->ballTarget();
}

void MyKeeperJump::fixedUpdate() {
  const pitch::Transform* goal = target.get();
  if (!goal) return;
  pitch::Transform* me = transform();
  oldPos = me->position();
  // From x 0 with the goal at x 2, the aim is 2.4 and a rate of 0.1 lands on 0.24.
  me->setPosition({pitch::math::lerp(oldPos.x, goal->position().x * 1.2f, rate), oldPos.y, oldPos.z});
  t = pitch::Vec3::distance(me->position(), goal->position());
}

}  // namespace minigames
