/*
 * Logs each contact that has an object, then hides the ball itself if that object is tagged
 * "HideBall".
 */
#include "minigames/drill/Ball1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace minigames::drill {

void Ball1::onCollisionEnter(const pitch::Collision& c) {
  if (!c.gameObject) return;
  pitch::log::debug("hit {} {}", c.gameObject->tag, c.gameObject->name);
  if (c.gameObject->compareTag("HideBall")) gameObject()->setActive(false);
}

}  // namespace minigames::drill
