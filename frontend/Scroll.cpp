/*
 * Shifts the texture offset by scaled time, so it stands still while the game is frozen; without a
 * material only the counter moves.
 */
#include "frontend/Scroll.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace frontend {

void Scroll::reflect(pitch::TypeBuilder<Scroll>& t) {
  t.field("_mat", &Scroll::_mat);
  t.field("scroll", &Scroll::scroll);
  t.field("speed", &Scroll::speed);
}

void Scroll::update() {
  if (_mat) _mat->mainTextureOffset = {scroll, 0};
  scroll -= pitch::Time::deltaTime() * speed;
}

}  // namespace frontend
