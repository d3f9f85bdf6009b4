/*
 * Adds the Animation and Animator components to the given registry under those same names.
 */
#include "engine/animation/RegisterTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Registry.h"

namespace pitch {

void registerAnimation(Registry& r) {
  r.add<Animation>("Animation");
  r.add<Animator>("Animator");
}

}  // namespace pitch
