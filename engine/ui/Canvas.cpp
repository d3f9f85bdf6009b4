/*
 * Derives one scale factor from the screen size and the reference resolution; the canvas
 * rectangle, the safe insets and the pixel matrix all rest on it, so they agree only for the same
 * width and height. Separate walks up the parent chain find the canvas that owns the screen,
 * skipping disabled ones.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"

namespace pitch::ui {

float Canvas::scaleFactorFor(int w, int h) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
  // Blending in log space keeps the scale symmetric: a screen twice as wide and half as tall as
  // the reference gives 1 at a match of 0.5, not 1.25.
  const float logW = std::log2(static_cast<float>(w) / referenceResolution.x);
  const float logH = std::log2(static_cast<float>(h) / referenceResolution.y);
  return std::exp2(math::lerp(logW, logH, math::clamp01(matchWidthOrHeight)));
}

float Canvas::scaleFactor() const { return scaleFactorFor(Screen::width(), Screen::height()); }

Rect Canvas::rectFor(int w, int h) const {
  const float s = scaleFactorFor(w, h);
  // With the default 800 x 600 reference matched by width, a 1600 x 900 screen has scale 2 and a
  // canvas of 800 x 450, starting at (-400, -225).
  const float cw = static_cast<float>(w) / s, ch = static_cast<float>(h) / s;
  return {-cw / 2, -ch / 2, cw, ch};
}

Rect Canvas::rect() const { return rectFor(Screen::width(), Screen::height()); }

SafeEdges Canvas::safeEdgesFor(int w, int h) const {
  const float s = scaleFactorFor(w, h);
  const Rect safe = Screen::safeAreaFor(w, h);
  return {safe.x / s, (static_cast<float>(w) - safe.xMax()) / s, (static_cast<float>(h) - safe.yMax()) / s, safe.y / s};
}

SafeEdges Canvas::safeEdges() const { return safeEdgesFor(Screen::width(), Screen::height()); }

Mat4 Canvas::canvasToScreen(int w, int h) const {
  const float s = scaleFactorFor(w, h);
  // The canvas origin lands mid-screen: in that example (-400, -225) doubles and shifts by (800,
  // 450) to pixel (0, 0).
  return Mat4::trs({static_cast<float>(w) / 2, static_cast<float>(h) / 2, 0}, Quat::identity(), {s, s, 1});
}

bool Canvas::isRootCanvas() const {
  if (!enabled()) return false;
  for (const Transform* t = transform()->parent(); t; t = t->parent()) {
    const Canvas* c = t->gameObject()->getComponent<Canvas>();
    if (c && c->enabled()) return false;
  }
  return true;
}

Canvas* rootCanvasOf(const GameObject* object) {
  Canvas* root = nullptr;
  for (const Transform* t = object->transform(); t; t = t->parent()) {
    Canvas* c = t->gameObject()->getComponent<Canvas>();
    // No early exit: each enabled canvas higher up replaces the last, so the outermost wins.
    if (c && c->enabled()) root = c;
  }
  return root;
}

void Canvas::reflect([[maybe_unused]] TypeBuilder<Canvas>& t) {
  t.field("referenceResolution", &Canvas::referenceResolution);
  t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace pitch::ui
