#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace pitch::ui {

namespace {
// Placement bookkeeping compares exactly: the point is to notice any write at all.
bool same(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

Rect screenRectPixels() { return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

Rect parentContentRect(const Transform* t, SafeEdges* safe) {
  if (t->parent()) return layout::contentRect(t->parent(), safe);
  *safe = {};
  return screenRectPixels();
}

bool isRootCanvasObject(const GameObject* go) {
  const Canvas* c = go->getComponent<Canvas>();
  return c && c->isRootCanvas();
}
}  // namespace

void RectTransform::awake() { sync(); }

namespace {
// A point anchor on an edge of the parent moves inside that edge's safe inset.
float edgeShift(float anchorLow, float anchorHigh, float low, float high) {
  if (anchorLow != anchorHigh) return 0;
  if (anchorLow == 0) return low;
  if (anchorLow == 1) return -high;
  return 0;
}
}  // namespace

Rect RectTransform::computeRect(const Rect& p, const SafeEdges& safe, Vec2& reference) const {
  const Vec2 shift{edgeShift(anchorMin.x, anchorMax.x, safe.left, safe.right),
                   edgeShift(anchorMin.y, anchorMax.y, safe.bottom, safe.top)};
  // A panel stretched from a point inside its parent out to one edge (a card filling the right
  // half) is laid along that edge: it moves in, whole, until its outer side keeps clear of the
  // inset there, less what it keeps from the edge itself, and hands nothing on (see
  // safeEdgesIn). It keeps its width, so that what it holds reads as large as without a notch.
  const Vec2 lo = offsetMin(), hi = offsetMax();
  const auto inner = [](float a) { return a > 0 && a < 1; };
  const auto inward = [&](float aLo, float aHi, float keptLo, float keptHi, float insetLo, float insetHi) {
    if (aLo == 0 && inner(aHi)) return math::clamp(insetLo - keptLo, 0.0f, insetLo);
    if (aHi == 1 && inner(aLo)) return -math::clamp(insetHi + keptHi, 0.0f, insetHi);
    return 0.0f;
  };
  const Vec2 along = shift + Vec2{inward(anchorMin.x, anchorMax.x, lo.x, hi.x, safe.left, safe.right),
                                  inward(anchorMin.y, anchorMax.y, lo.y, hi.y, safe.bottom, safe.top)};
  const Vec2 aMin = Vec2{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height} + along;
  const Vec2 aMax = Vec2{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height} + along;
  const Vec2 size = aMax - aMin + sizeDelta;
  reference = {aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

SafeEdges RectTransform::safeEdgesIn(const SafeEdges& p) const {
  // Only an edge that runs along the parent's edge hands its inset on, less the distance the
  // element keeps from that edge (never more than the inset: a panel sliding out does not
  // carry its contents further in).
  SafeEdges out;
  const Vec2 lo = offsetMin(), hi = offsetMax();
  // A panel stretched from inside out to one edge keeps clear of that edge's inset itself
  // (computeRect), so only one stretched across the whole axis hands that axis on.
  if (anchorMin.x == 0 && anchorMax.x == 1) {
    out.left = math::clamp(p.left - lo.x, 0.0f, p.left);
    out.right = math::clamp(p.right + hi.x, 0.0f, p.right);
  }
  if (anchorMin.y == 0 && anchorMax.y == 1) {
    out.bottom = math::clamp(p.bottom - lo.y, 0.0f, p.bottom);
    out.top = math::clamp(p.top + hi.y, 0.0f, p.top);
  }
  return out;
}

Rect RectTransform::rect() const {
  Vec2 ref;
  SafeEdges safe;
  const Rect parent = parentContentRect(transform(), &safe);
  return computeRect(parent, safe, ref);
}

void RectTransform::place(Vec2 reference) {
  Transform* t = transform();
  const Vec3 lp = t->localPosition();
  const Vec2 v = reference + anchoredPosition;
  if (!same(v, {lp.x, lp.y})) t->setLocalPosition({v.x, v.y, lp.z});
  lastLocal_ = v;
  placed_ = true;
}

Rect RectTransform::layoutIn(const Rect& parentRect, const SafeEdges& parentSafe) {
  Vec2 ref;
  const Rect r = computeRect(parentRect, parentSafe, ref);
  if (isRootCanvasObject(gameObject())) return r;  // the canvas places itself
  const Vec3 lp = transform()->localPosition();
  if (!placed_ || !same(anchoredPosition, lastAnchored_)) {
    place(ref);  // the UI fields were written: they decide
  } else if (!same({lp.x, lp.y}, lastLocal_)) {
    anchoredPosition = Vec2{lp.x, lp.y} - ref;  // the Transform was moved: it decides
    lastLocal_ = {lp.x, lp.y};
  } else if (!same(ref, lastReference_)) {
    place(ref);  // the parent or the anchors changed: keep the offset from the anchors
  }
  lastReference_ = ref;
  lastAnchored_ = anchoredPosition;
  return r;
}

void RectTransform::sync() {
  SafeEdges safe;
  const Rect parent = parentContentRect(transform(), &safe);
  layoutIn(parent, safe);
}

Vec2 RectTransform::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}
Vec2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::setOffsetMin(Vec2 v) {
  sync();
  const Vec2 d = v - offsetMin();
  sizeDelta -= d;
  anchoredPosition += Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
  sync();
}

void RectTransform::setOffsetMax(Vec2 v) {
  sync();
  const Vec2 d = v - offsetMax();
  sizeDelta += d;
  anchoredPosition += Vec2{d.x * pivot.x, d.y * pivot.y};
  sync();
}

void RectTransform::setAnchoredPosition(Vec2 v) {
  anchoredPosition = v;
  sync();
}
void RectTransform::setAnchorMin(Vec2 v) {
  sync();
  if (same(v, anchorMin)) return;  // the second pass would find nothing to do
  anchorMin = v;
  sync();
}
void RectTransform::setAnchorMax(Vec2 v) {
  sync();
  if (same(v, anchorMax)) return;
  anchorMax = v;
  sync();
}
void RectTransform::setSizeDelta(Vec2 v) {
  sync();
  sizeDelta = v;
}
void RectTransform::setPivot(Vec2 v) {
  sync();
  if (same(v, pivot)) return;
  pivot = v;
  sync();
}

void RectTransform::screenCorners(Vec2 out[4]) {
  const Mat4 m = layout::toScreen(transform());
  layout::corners(m, rect(), out);
}

Rect RectTransform::screenRect() {
  Vec2 c[4];
  screenCorners(c);
  return layout::bounds(c);
}

bool RectTransform::containsScreenPoint(Vec2 p) {
  Vec2 c[4];
  screenCorners(c);
  return layout::quadContains(c, p);
}

void RectTransform::reflect([[maybe_unused]] TypeBuilder<RectTransform>& t) {
  t.field("anchorMin", &RectTransform::anchorMin);
  t.field("anchorMax", &RectTransform::anchorMax);
  t.field("anchoredPosition", &RectTransform::anchoredPosition);
  t.field("sizeDelta", &RectTransform::sizeDelta);
  t.field("pivot", &RectTransform::pivot);
}

namespace layout {

Rect contentRect(const Transform* t, SafeEdges* safe) {
  SafeEdges own;
  if (!safe) safe = &own;
  const GameObject* go = t->gameObject();
  if (const Canvas* c = go->getComponent<Canvas>(); c && c->isRootCanvas()) {
    *safe = c->safeEdges();
    return c->rect();
  }
  SafeEdges parentSafe;
  const Rect parent = parentContentRect(t, &parentSafe);
  if (const RectTransform* rt = go->getComponent<RectTransform>()) {
    Vec2 ref;
    *safe = rt->safeEdgesIn(parentSafe);
    return rt->computeRect(parent, parentSafe, ref);
  }
  *safe = parentSafe;
  const Vec3 lp = t->localPosition();
  return {parent.x - lp.x, parent.y - lp.y, parent.width, parent.height};
}

namespace {
// Brings positions in step from the top down, so the matrices below see this frame's layout.
// Recursion rather than a list of the chain: this runs every frame for moving HUD elements and
// must not touch the heap.
void syncFromTop(const Transform* t) {
  if (!t) return;
  syncFromTop(t->parent());
  if (auto* rt = t->gameObject()->getComponent<RectTransform>()) rt->sync();
}
}  // namespace

Mat4 toScreen(const Transform* t) {
  syncFromTop(t);
  const Canvas* root = rootCanvasOf(t->gameObject());
  if (!root) return t->localToWorldMatrix();
  return root->canvasToScreen(Screen::width(), Screen::height()) * root->transform()->worldToLocalMatrix() *
         t->localToWorldMatrix();
}

void corners(const Mat4& m, const Rect& r, Vec2 out[4]) {
  const Vec2 local[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  for (int i = 0; i < 4; ++i) {
    const Vec3 p = m.multiplyPoint({local[i].x, local[i].y, 0});
    out[i] = {p.x, p.y};
  }
}

Rect bounds(const Vec2 q[4]) {
  float x0 = q[0].x, x1 = x0, y0 = q[0].y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, q[i].x);
    x1 = std::max(x1, q[i].x);
    y0 = std::min(y0, q[i].y);
    y1 = std::max(y1, q[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool quadContains(const Vec2 q[4], Vec2 p) {
  // Half-open like Rect::contains for the usual axis-aligned case: the left and bottom edges are
  // inside, the right and top edges are not, so two touching rectangles never both claim a point.
  float area = 0;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = q[i], b = q[(i + 1) % 4];
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 1e-6f) return false;
  const float s = area > 0 ? 1.0f : -1.0f;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = q[i], b = q[(i + 1) % 4];
    const float cross = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) * s;
    if (cross < 0) return false;
    // On an edge: inside only for the edges leaving the first and last corners' sides.
    if (cross == 0 && (i == 1 || i == 2)) return false;
  }
  return true;
}

bool screenToLocal(const Mat4& m, Vec2 s, Vec2& local) {
  const float a = m.m[0][0], b = m.m[1][0], c = m.m[0][1], d = m.m[1][1];
  const float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return false;
  const float x = s.x - m.m[3][0], y = s.y - m.m[3][1];
  local = {(d * x - b * y) / det, (-c * x + a * y) / det};
  return true;
}

float pixelsPerUnit(const Mat4& m) { return std::sqrt(m.m[0][0] * m.m[0][0] + m.m[0][1] * m.m[0][1]); }

}  // namespace layout

}  // namespace pitch::ui
