/*
 * Fades to "tired" below 0.6 stamina, otherwise to "rest".
 */
#include "engine/animation/Animation.h"
#include "football/Player.h"

namespace football {

void Player::Reposo() {
  if (pitch::Animation* a = anim()) a->crossFade(stamina < 0.6f ? "tired" : "rest");
}

}  // namespace football
