/*
 * Moves the object along its forward axis, scaled by deltaTime so that speed does not follow frame
 * rate.
 */
#include "minigames/drill/playermove.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace minigames::drill {

void playermove::update() {
  pitch::Transform* t = transform();
  t->setPosition(t->position() + t->forward() * (kSpeed * pitch::Time::deltaTime()));
}

}  // namespace minigames::drill
