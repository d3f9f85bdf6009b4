/*
 * Reacts to what the cricket ball touches: a HideBall collider switches the ball off and nothing
 * more happens; any other contact may raise dust.
 */
#include "cricket/Ball1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "kit/VFX.h"

namespace cricket {

using namespace pitch;

void Ball1::reflect(TypeBuilder<Ball1>& t) { t.field("bouncePuff", &Ball1::bouncePuff); }

void Ball1::onCollisionEnter(const Collision& c) {
  if (!c.gameObject) return;
  log::debug("hit {} {}", c.gameObject->tag, c.gameObject->name);
  if (c.gameObject->compareTag("HideBall")) {
    gameObject()->setActive(false);
    return;
  }
  // Ground means a normal within about 45 degrees of straight up; one puff is enough.
  for (const ContactPoint& p : c.contacts)
    if (p.normal.y > 0.7f) {
      kit::VFX::Play(bouncePuff.get(), p.point);
      break;
    }
}

}  // namespace cricket
