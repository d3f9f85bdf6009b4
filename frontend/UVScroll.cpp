/*
 * Sets the texture offset from the clock's absolute time rather than adding to it each frame, so
 * an uneven frame rate causes no drift. The material is shared, so whatever else uses it scrolls
 * too.
 */
#include "frontend/UVScroll.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace frontend {

namespace {
pitch::Material* sharedOf(const pitch::Component& c) {
  auto* r = c.getComponent<pitch::Renderer>();
  return r ? r->sharedMaterial.get() : nullptr;
}
// floor rounds down, so negative speeds wrap as well: -0.25 gives 0.75.
float fraction(double v) { return static_cast<float>(v - std::floor(v)); }
}  // namespace

void UVScroll::reflect(pitch::TypeBuilder<UVScroll>& t) {
  t.field("scrollSpeedX", &UVScroll::scrollSpeedX);
  t.field("scrollSpeedY", &UVScroll::scrollSpeedY);
}

void UVScroll::start() {
  if (pitch::Material* m = sharedOf(*this)) m->mainTextureOffset = {0, 0};
}

void UVScroll::update() {
  pitch::Material* m = sharedOf(*this);
  if (!m) return;
  const double t = pitch::Time::time();
  m->mainTextureOffset = {fraction(t * scrollSpeedX), fraction(t * scrollSpeedY)};
}

}  // namespace frontend
