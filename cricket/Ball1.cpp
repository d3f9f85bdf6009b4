#include "cricket/Ball1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace cricket {

using namespace pitch;

void Ball1::reflect(TypeBuilder<Ball1>&) {}

void Ball1::onCollisionEnter(const Collision& c) {
  if (!c.gameObject) return;
  log::debug("hit {} {}", c.gameObject->tag, c.gameObject->name);
  if (c.gameObject->compareTag("HideBall")) gameObject()->setActive(false);
}

}  // namespace cricket
