#include "frontend/Color_Changing.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace frontend {

void Color_Changing::reflect(pitch::TypeBuilder<Color_Changing>& t) {
  t.field("colorStart", &Color_Changing::colorStart);
  t.field("colorEnd", &Color_Changing::colorEnd);
  t.field("duration", &Color_Changing::duration);
  t.field("Mat", &Color_Changing::Mat);
}

void Color_Changing::update() {
  // A zero duration would divide by zero: the colour then rests at its start.
  if (!Mat || duration <= 0) return;
  const float f = pitch::math::pingPong(pitch::Time::time(), duration) / duration;
  Mat->setColor(pitch::Color::lerp(colorStart, colorEnd, f));
}

}  // namespace frontend
