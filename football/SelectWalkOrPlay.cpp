/*
 * A result above 0.5 runs, as "runtired" below 0.5 stamina; exactly 0.5 walks.
 */
#include "engine/animation/Animation.h"
#include "football/Player.h"

namespace football {

void Player::SelectWalkOrPlay(float result) {
  pitch::Animation* a = anim();
  if (!a) return;
  if (result > 0.5f)
    a->crossFade(stamina < 0.5f ? "runtired" : "running");
  else
    a->crossFade("walk");
}

}  // namespace football
