/*
 * Fills an interface element with randomly sized coloured images and moves them down it each
 * frame. The pieces are created once and kept in the list that the per-frame step walks. Their
 * places are stored as fractions of the element's rectangle and turned into canvas units on each
 * update, so a resized element needs no rebuilding.
 */
#include "football/Confetti.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace football {

namespace {
const pitch::Color kColours[] = {{1, 0.82f, 0.2f, 1},    {0.9f, 0.2f, 0.25f, 1}, {0.2f, 0.55f, 0.95f, 1},
                                 {0.25f, 0.8f, 0.4f, 1}, {1, 1, 1, 1},           {0.95f, 0.45f, 0.8f, 1}};
}

void Confetti::onEnable() {
  if (!pieces_.empty()) return;
  auto* area = getComponent<pitch::ui::RectTransform>();
  if (!area) return;
  std::uniform_real_distribution<float> unit(0, 1);
  pieces_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    pitch::GameObject* go = world().createObject("Piece", transform());
    auto* rect = go->addComponent<pitch::ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    const float w = 6 + 6 * unit(random_);
    rect->sizeDelta = {w, w * (0.4f + 0.5f * unit(random_))};
    auto* image = go->addComponent<pitch::ui::Image>();
    image->color = kColours[static_cast<size_t>(i) % std::size(kColours)];
    image->raycastTarget = false;  // the buttons under the paper still take taps
    // Starting heights reach 1.2, above the top edge, so the pieces do not arrive in one row. At a
    // speed of 120 they fall at 72 to 168 units per second.
    pieces_.push_back({rect, unit(random_), unit(random_) * 1.2f, speed * (0.6f + 0.8f * unit(random_)),
                       10 + 20 * unit(random_), 6.28f * unit(random_)});
  }
}

void Confetti::update() {
  auto* area = getComponent<pitch::ui::RectTransform>();
  if (!area || pieces_.empty()) return;
  const float dt = pitch::Time::unscaledDeltaTime();
  time_ += dt;
  const pitch::Rect r = area->rect();
  // The floor of 1 keeps the division below defined while the rectangle has no height.
  const float height = std::max(1.0f, r.height);
  for (Piece& p : pieces_) {
    p.y -= p.fall * dt / height;
    // Adding 1.1 instead of setting a height keeps the overshoot: -0.06 becomes 1.04, just above
    // the top.
    if (p.y < -0.05f) p.y += 1.1f;
    p.rect->anchoredPosition = {p.x * r.width + p.sway * std::sin(time_ * 2 + p.phase), p.y * height};
  }
}

void Confetti::reflect([[maybe_unused]] pitch::TypeBuilder<Confetti>& t) {
  t.field("count", &Confetti::count);
  t.field("speed", &Confetti::speed);
}

}  // namespace football
