#include "engine/ui/FocusGroup.h"

#include <cmath>
#include <limits>

#include "engine/core/Registry.h"

namespace pitch::ui {

void FocusGroup::reflect(TypeBuilder<FocusGroup>& t) {
  t.field("mainActions", &FocusGroup::mainActions);
  t.field("backButton", &FocusGroup::backButton);
}

namespace {
// The gap between two ranges, 0 when they overlap.
float gap(float lo1, float hi1, float lo2, float hi2) {
  return std::max(0.0f, std::max(lo1, lo2) - std::min(hi1, hi2));
}
}  // namespace

int nearestInDirection(const std::vector<Rect>& rects, int from, Vec2 dir) {
  if (from < 0 || from >= static_cast<int>(rects.size())) return -1;
  const Rect& a = rects[static_cast<size_t>(from)];
  const Vec2 ca = a.center();
  const bool horizontal = dir.x != 0;
  int best = -1;
  float bestScore = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
    if (i == from) continue;
    const Rect& b = rects[static_cast<size_t>(i)];
    const Vec2 cb = b.center();
    const float ahead = Vec2::dot(cb - ca, dir);
    if (ahead <= 0.5f) continue;
    // Along the direction: from the current edge to the candidate's near edge; across it: how far
    // the two miss each other (0 when in line), then how far their middles are apart.
    const float along =
        horizontal ? gap(a.x, a.x + a.width, b.x, b.x + b.width) : gap(a.y, a.y + a.height, b.y, b.y + b.height);
    const float across =
        horizontal ? gap(a.y, a.y + a.height, b.y, b.y + b.height) : gap(a.x, a.x + a.width, b.x, b.x + b.width);
    const float offset = horizontal ? std::fabs(cb.y - ca.y) : std::fabs(cb.x - ca.x);
    const float score = along + 0.1f * ahead + 3.0f * across + 0.5f * offset;
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

}  // namespace pitch::ui
