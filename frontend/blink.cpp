/*
 * Toggles the enabled flag of one drawing component from a repeating call.
 */
#include "frontend/blink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace frontend {

void blink::reflect(pitch::TypeBuilder<blink>& t) {
  t.field("renderer", &blink::renderer);
  t.field("toggles", &blink::toggles);
  t.handler("Blink", &blink::Blink);
}

void blink::start() {
  // A reference set beforehand wins; otherwise a SpriteRenderer is preferred to a Graphic.
  if (!renderer) {
    if (auto* s = getComponent<pitch::SpriteRenderer>())
      renderer = s;
    else if (auto* g = getComponent<pitch::ui::Graphic>())
      renderer = g;
  }
  // period is virtual and read here once, so a subclass changes the pace by overriding it.
  invokeRepeating("Blink", period(), period());
}

void blink::Blink() {
  if (!gameObject()->activeInHierarchy()) return;
  pitch::Component* r = renderer.get();
  if (!r) return;
  r->setEnabled(!r->enabled());
  ++toggles;
}

}  // namespace frontend
