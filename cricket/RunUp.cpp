/*
 * Moves its object in a straight line to the crease, a step per update, and puts it back at the
 * mark on request.
 */
#include "cricket/RunUp.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace cricket {

using namespace pitch;

void RunUp::reflect(TypeBuilder<RunUp>& t) {
  t.field("mark", &RunUp::mark);
  t.field("crease", &RunUp::crease);
  t.field("speed", &RunUp::speed);
  t.handler("BackToMark", &RunUp::BackToMark);
}

void RunUp::BackToMark() { transform()->setPosition(mark); }

void RunUp::update() {
  const Vec3 at = transform()->position();
  // At speed 8 a 0.05 second frame moves 0.4 units; the last step stops on the crease.
  transform()->setPosition(Vec3::moveTowards(at, crease, speed * Time::deltaTime()));
}

}  // namespace cricket
