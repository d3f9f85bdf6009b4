/*
 * Turns pointer positions into a slider's value, and that value into anchors for the handle and
 * fill. Each pointer handler asks trackPosition for the fraction along the track and passes it
 * through setNormalizedValue to setValue, which constrains it and notifies when it changed.
 * updateVisuals goes the other way during UI layout, before the slider's children are laid out. A
 * press must come before its drags, since it sets the grab offset they subtract.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace pitch::ui {

// The bounds may stand in either order: with minValue 10 and maxValue 0, an input of 12 becomes
// 10.
float Slider::constrain(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = math::clamp(v, lo, hi);
  if (wholeNumbers) v = math::round(v);
  return v;
}

void Slider::setValueWithoutNotify(float v) { value = constrain(v); }

void Slider::setValue(float v) {
  const float next = constrain(v);
  // Compared after constraining, so a drag within one whole number stays silent, and a listener
  // that sets the same value again does not recurse.
  if (next == value) return;
  value = next;
  invokeAll(onValueChanged, Value(value));
  // Iterating a copy lets a listener add or remove listeners meanwhile; the change takes effect at
  // the next notification.
  const auto listeners = listeners_;
  for (const auto& l : listeners) l(value);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return math::inverseLerp(minValue, maxValue, value);
}

void Slider::setNormalizedValue(float n) { setValue(math::lerpUnclamped(minValue, maxValue, math::clamp01(n))); }

void Slider::addListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

void Slider::updateVisuals() {
  value = constrain(value);
  float n = normalizedValue();
  // Anchors count from the left or bottom, so a right-to-left slider at 0.25 puts its handle at
  // 0.75 and its fill from 0.75 to 1.
  if (reversed()) n = 1 - n;
  const int axis = vertical() ? 1 : 0;
  auto setAxis = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (RectTransform* h = handleRect.get()) {
    Vec2 lo = h->anchorMin, hi = h->anchorMax;
    setAxis(lo, n);
    setAxis(hi, n);
    (axis == 0 ? lo.y : lo.x) = 0;
    (axis == 0 ? hi.y : hi.x) = 1;
    h->anchorMin = lo;
    h->anchorMax = hi;
  }
  if (RectTransform* f = fillRect.get()) {
    Vec2 lo = f->anchorMin, hi = f->anchorMax;
    setAxis(lo, reversed() ? n : 0);
    setAxis(hi, reversed() ? 1 : n);
    (axis == 0 ? lo.y : lo.x) = 0;
    (axis == 0 ? hi.y : hi.x) = 1;
    f->anchorMin = lo;
    f->anchorMax = hi;
  }
}

// False when the point cannot be mapped or the track has no length. The result is not clamped: on
// a track from -100 with width 200, local x 50 gives 0.75 and x 120 gives 1.1.
bool Slider::trackPosition(Vec2 screen, float& t) const {
  const RectTransform* h = handleRect.get();
  const Transform* track = h && h->transform()->parent() ? h->transform()->parent() : transform();
  const Rect r = layout::contentRect(track);
  Vec2 local;
  if (!layout::screenToLocal(layout::toScreen(track), screen, local)) return false;
  const float extent = vertical() ? r.height : r.width;
  if (extent <= 0) return false;
  t = vertical() ? (local.y - r.y) / extent : (local.x - r.x) / extent;
  if (reversed()) t = 1 - t;
  return true;
}

void Slider::pointerDown(Vec2 screen) {
  grabOffset_ = 0;
  float t = 0;
  if (!trackPosition(screen, t)) return;
  RectTransform* h = handleRect.get();
  if (h && h->gameObject()->activeInHierarchy() && h->containsScreenPoint(screen)) {
    // Taken at 0.55 with the value at 0.5, the offset is 0.05, so dragging to 0.75 sets 0.7.
    grabOffset_ = t - normalizedValue();  // keep the handle under the finger where it was taken
    return;
  }
  setNormalizedValue(t);
}

void Slider::pointerDrag(Vec2 screen) {
  float t = 0;
  if (trackPosition(screen, t)) setNormalizedValue(t - grabOffset_);
}

// The release position counts as a last drag, even when the finger has left the slider.
void Slider::pointerUp(Vec2 screen, bool) { pointerDrag(screen); }

void Slider::reflect([[maybe_unused]] TypeBuilder<Slider>& t) {
  t.field("interactable", &Slider::interactable);
  t.field("targetGraphic", &Slider::targetGraphic);
  t.field("normalColor", &Slider::normalColor);
  t.field("pressedColor", &Slider::pressedColor);
  t.field("disabledColor", &Slider::disabledColor);
  t.field("disabledSprite", &Slider::disabledSprite);
  t.field("minValue", &Slider::minValue);
  t.field("maxValue", &Slider::maxValue);
  t.field("wholeNumbers", &Slider::wholeNumbers);
  t.field("value", &Slider::value);
  t.field("direction", &Slider::direction);
  t.field("handleRect", &Slider::handleRect);
  t.field("fillRect", &Slider::fillRect);
  t.field("onValueChanged", &Slider::onValueChanged);
  t.handler("SetValue", &Slider::setValue);
}

}  // namespace pitch::ui
