/*
 * Plays an entrance transition whenever the panel's object becomes active. onEnable records the
 * resting scale, position or alphas and applies the first frame, update advances the progress from
 * 0 to 1, and finish writes the exact resting values back. Hiding has no transition of its own: it
 * just deactivates the object.
 */
#include "frontend/MenuPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace frontend {

namespace {
// Overshoots a little before settling, which reads as a pop rather than a zoom.
float easeOutBack(float t) {
  // The curve starts at 0, peaks near 1.1 at about t = 0.58 and ends at exactly 1.
  const float c1 = 1.70158f, c3 = c1 + 1;
  const float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}
float easeOutCubic(float t) {
  const float u = 1 - t;
  return 1 - u * u * u;
}
}  // namespace

void MenuPanel::reflect([[maybe_unused]] pitch::TypeBuilder<MenuPanel>& t) {
  t.field("style", &MenuPanel::style);
  t.field("duration", &MenuPanel::duration);
  t.field("distance", &MenuPanel::distance);
  t.handler("Show", &MenuPanel::Show);
  t.handler("Hide", &MenuPanel::Hide);
  t.handler("Toggle", &MenuPanel::Toggle);
}

void MenuPanel::Show() { gameObject()->setActive(true); }
void MenuPanel::Hide() { gameObject()->setActive(false); }
void MenuPanel::Toggle() { gameObject()->setActive(!gameObject()->activeSelf()); }

void MenuPanel::onEnable() {
  auto* rect = getComponent<pitch::ui::RectTransform>();
  // Scale and position are read on the first enable only, so every later transition settles at
  // that same place, even if something moved the panel since.
  if (!captured_) {
    baseScale_ = transform()->localScale();
    basePosition_ = rect ? rect->anchoredPosition : pitch::Vec2{};
    captured_ = true;
  }
  // Alphas, unlike scale and position, are collected afresh on each enable, inactive children
  // included, so graphics added since the last time fade too.
  faded_.clear();
  if (style == Style::Fade) {
    std::vector<pitch::ui::Graphic*> graphics;
    gameObject()->getComponentsInChildren(graphics, true);
    for (pitch::ui::Graphic* g : graphics) faded_.push_back({g, g->color.a});
  }
  elapsed_ = 0;
  animating_ = duration > 0;
  // Applied at once so the panel is not seen at rest before its first update. With a duration of 0
  // or less nothing is applied and it simply appears in place.
  if (animating_) apply(0);
}

void MenuPanel::onDisable() {
  // A panel hidden halfway is put back to rest first; otherwise the next onEnable would record its
  // half-faded alphas as the full ones.
  if (animating_) finish();
}

void MenuPanel::update() {
  if (!animating_) return;
  elapsed_ += pitch::Time::unscaledDeltaTime();
  if (elapsed_ >= duration) {
    finish();
    return;
  }
  apply(elapsed_ / duration);
}

void MenuPanel::apply(float t) {
  auto* rect = getComponent<pitch::ui::RectTransform>();
  switch (style) {
    case Style::Pop:
      // Runs from 0.86 of the base scale up to about 1.014 at the peak of the curve, then back to
      // 1.
      transform()->setLocalScale(baseScale_ * (0.86f + 0.14f * easeOutBack(t)));
      break;
    case Style::SlideUp:
    case Style::SlideLeft: {
      // What is left of the way: with distance 80 it is 80 at t = 0, 10 at t = 0.5 and 0 at t = 1.
      const float k = (1 - easeOutCubic(t)) * distance;
      const pitch::Vec2 offset = style == Style::SlideUp ? pitch::Vec2{0, -k} : pitch::Vec2{k, 0};
      if (rect) rect->setAnchoredPosition(basePosition_ + offset);
      break;
    }
    case Style::Fade:
      for (const Faded& f : faded_)
        if (pitch::ui::Graphic* g = f.graphic.get()) g->color.a = f.alpha * std::clamp(t, 0.0f, 1.0f);
      break;
  }
}

void MenuPanel::finish() {
  animating_ = false;
  auto* rect = getComponent<pitch::ui::RectTransform>();
  switch (style) {
    case Style::Pop:
      transform()->setLocalScale(baseScale_);
      break;
    case Style::SlideUp:
    case Style::SlideLeft:
      if (rect) rect->setAnchoredPosition(basePosition_);
      break;
    case Style::Fade:
      for (const Faded& f : faded_)
        if (pitch::ui::Graphic* g = f.graphic.get()) g->color.a = f.alpha;
      break;
  }
}

}  // namespace frontend
