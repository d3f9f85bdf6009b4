/*
 * Moves a list of materials together by one shared offset, skipping empty entries.
 */
#include "frontend/border_Movement.h"

#include "engine/core/Registry.h"

namespace frontend {

void border_Movement::reflect(pitch::TypeBuilder<border_Movement>& t) {
  t.field("m", &border_Movement::m);
  t.field("factor", &border_Movement::factor);
  t.field("newOffset", &border_Movement::newOffset);
}

void border_Movement::fixedUpdate() {
  for (const pitch::MaterialPtr& mat : m)
    if (mat) mat->mainTextureOffset = {newOffset, 0};
  // Advanced after the write, so the first step shows the initial newOffset.
  newOffset += factor;
  if (newOffset >= kWrapAt) newOffset = kRestart;
}

}  // namespace frontend
