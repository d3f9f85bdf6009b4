#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/LastDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace pitch {

using namespace ui;

UiSystem::UiSystem() {
  // A match's interface fits in these; a larger one grows them once.
  foundCanvases_.items.reserve(16);
  canvases_.reserve(16);
  foundScreenTextures_.items.reserve(64);
  screenTextures_.reserve(64);
  nodes_.reserve(256);
  graphics_.reserve(256);
  presses_.reserve(16);
}
UiSystem::~UiSystem() = default;

namespace {
// Stable, and without the buffer std::stable_sort takes from the heap; the lists are short.
template <class T, class Less>
void insertionSort(std::vector<T>& v, Less less) {
  for (size_t i = 1; i < v.size(); ++i) {
    T x = v[i];
    size_t j = i;
    // Stops at an equal element, so canvases with the same sorting order keep the order they were
    // found in.
    for (; j > 0 && less(x, v[j - 1]); --j) v[j] = v[j - 1];
    v[j] = x;
  }
}
}  // namespace

void UiSystem::beginFrame(World& world) {
  // Routing lays out this frame only when it hit-tests: a finger going down, or one held on a
  // control. A finger held elsewhere (a joystick's) needs none; the layout waits for the next
  // draw or query.
  laidOut_ = false;
  tookKeys_ = false;
  navigate(world);
  if (Input::touches().empty() && presses_.empty()) return;
  route(world);
}

Selectable* UiSystem::hitNow(World& world, Vec2 p, GameObject** object) {
  if (!laidOut_) layout(world, Screen::width(), Screen::height());
  return hit(p, object);
}

void UiSystem::layout(World& world, int width, int height) {
  laidOut_ = true;
  ++layouts_;
  nodes_.clear();
  graphics_.clear();
  const std::vector<Canvas*>& found = foundCanvases_.of(world);
  canvases_.assign(found.begin(), found.end());
  std::erase_if(canvases_, [](const Canvas* c) { return !c->isActiveAndEnabled() || !c->isRootCanvas(); });
  insertionSort(canvases_, [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* c : canvases_) {
    const Mat4 toScreen = c->canvasToScreen(width, height);
    const Mat4 worldToCanvas = c->transform()->worldToLocalMatrix();
    const Rect rect = c->rectFor(width, height);
    const SafeEdges safe = c->safeEdgesFor(width, height);
    addNode(c->gameObject(), toScreen, rect);
    for (Transform* child : c->transform()->children()) visit(child, rect, safe, toScreen, worldToCanvas);
  }
}

void UiSystem::visit(Transform* t, const Rect& parentRect, const SafeEdges& parentSafe, const Mat4& canvasToScreen,
                     const Mat4& worldToCanvas) {
  GameObject* go = t->gameObject();
  if (!go->activeSelf()) return;
  if (const Canvas* nested = go->getComponent<Canvas>(); nested && !nested->enabled()) return;
  // The handle and fill follow the value before anything under the slider is laid out.
  if (Slider* s = go->getComponent<Slider>(); s && s->isActiveAndEnabled()) s->updateVisuals();
  Rect rect;
  SafeEdges safe = parentSafe;
  if (RectTransform* rt = go->getComponent<RectTransform>()) {
    rect = rt->layoutIn(parentRect, parentSafe);
    safe = rt->safeEdgesIn(parentSafe);
  } else {
    const Vec3 lp = t->localPosition();
    rect = {parentRect.x - lp.x, parentRect.y - lp.y, parentRect.width, parentRect.height};
  }
  addNode(go, canvasToScreen * worldToCanvas * t->localToWorldMatrix(), rect);
  for (Transform* child : t->children()) visit(child, rect, safe, canvasToScreen, worldToCanvas);
}

namespace {
// Screen pixels per local unit along a local axis (0: x, 1: y).
float axisScale(const Mat4& m, int axis) {
  return std::sqrt(m.m[axis][0] * m.m[axis][0] + m.m[axis][1] * m.m[axis][1]);
}

// A rectangle grown about its centre to at least `pixels` on the screen each way.
Rect fingerSized(Rect r, const Mat4& toScreen, float pixels) {
  const float sx = axisScale(toScreen, 0), sy = axisScale(toScreen, 1);
  if (sx > 1e-6f && r.width * sx < pixels) {
    const float w = pixels / sx;
    r.x -= (w - r.width) / 2;
    r.width = w;
  }
  if (sy > 1e-6f && r.height * sy < pixels) {
    const float h = pixels / sy;
    r.y -= (h - r.height) / 2;
    r.height = h;
  }
  return r;
}

// How far a point lies outside a quadrilateral's bounding box (0 inside).
float distanceOutside(const Vec2 q[4], Vec2 p) {
  const Rect b = layout::bounds(q);
  const float dx = std::max({b.x - p.x, 0.0f, p.x - b.xMax()}), dy = std::max({b.y - p.y, 0.0f, p.y - b.yMax()});
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

void UiSystem::addNode(GameObject* go, const Mat4& toScreen, const Rect& rect) {
  Node n{go, toScreen, rect, {}, {}, static_cast<uint32_t>(graphics_.size()), 0, nullptr, false};
  layout::corners(toScreen, rect, n.corners);
  for (const auto& c : go->components()) {
    if (auto* g = componentCast<Graphic>(c.get()); g && g->enabled()) {
      graphics_.push_back(g);
      ++n.graphicCount;
      n.hittable = n.hittable || g->raycastTarget;
    } else if (auto* s = componentCast<Selectable>(c.get()); s && s->enabled() && !n.selectable) {
      n.selectable = s;
      n.hittable = true;
    }
  }
  if (n.selectable)
    layout::corners(toScreen, fingerSized(rect, toScreen, ui::kMinTouchPoints * Screen::dpi() / 96.0f), n.touch);
  else
    std::copy(std::begin(n.corners), std::end(n.corners), n.touch);
  nodes_.push_back(n);
}

Selectable* UiSystem::hit(Vec2 p, GameObject** object) const {
  *object = nullptr;
  const Node* nearest = nullptr;  // a control whose finger-sized area, not its drawing, holds p
  float nearestDistance = 0;
  for (size_t i = nodes_.size(); i-- > 0;) {
    const Node& n = nodes_[i];
    // A handler earlier in this frame may have switched things off since the layout.
    if (!n.hittable || !n.object->activeInHierarchy()) continue;
    if (!layout::quadContains(n.corners, p)) {
      if (n.selectable && n.selectable->isInteractable() && layout::quadContains(n.touch, p)) {
        const float d = distanceOutside(n.corners, p);
        if (!nearest || d < nearestDistance) {
          nearest = &n;
          nearestDistance = d;
        }
      }
      continue;
    }
    const Canvas* root = rootCanvasOf(n.object);
    for (const Transform* t = n.object->transform(); t; t = t->parent()) {
      for (const auto& c : t->gameObject()->components())
        if (auto* s = componentCast<Selectable>(c.get()); s && s->isActiveAndEnabled()) {
          *object = n.object;
          return s;
        }
      if (root && t == root->transform()) break;
    }
    // Something that is no control: a control's margin above it still takes the touch.
    if (nearest) break;
    *object = n.object;
    return nullptr;
  }
  if (!nearest) return nullptr;
  *object = nearest->object;
  return nearest->selectable;
}

bool UiSystem::touchArea(const GameObject* object, Rect& out) {
  if (World* w = attachedWorld(); w && !laidOut_) layout(*w, Screen::width(), Screen::height());
  for (const Node& n : nodes_) {
    if (n.object != object) continue;
    out = layout::bounds(n.touch);
    return true;
  }
  return false;
}

GameObject* UiSystem::raycast(Vec2 p) {
  if (World* w = attachedWorld(); w && !laidOut_) layout(*w, Screen::width(), Screen::height());
  GameObject* o = nullptr;
  hit(p, &o);
  return o;
}

bool UiSystem::isFingerOnUi(int fingerId) const {
  // Swallowed presses are listed too, so a finger on a plain panel also counts.
  return std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == fingerId; });
}

void UiSystem::route(World& world) {
  const std::vector<Touch>& touches = Input::touches();
  // Presses whose finger is gone (input reset, a scene change) end without a click.
  std::erase_if(presses_, [&](const Press& p) {
    const bool gone =
        std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == p.finger; });
    if (gone && p.target) p.target->setPressed(false);
    return gone;
  });
  for (size_t ti = 0; ti < touches.size(); ++ti) {
    // Copied and reached by index, so a handler that changes the touch list leaves no dangling
    // reference here.
    const Touch t = touches[ti];
    auto press = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == t.fingerId; });
    if (t.phase == TouchPhase::Began) {
      // Keeps one entry per finger when an id begins again before its old press was removed.
      if (press != presses_.end()) presses_.erase(press);
      GameObject* object = nullptr;
      Selectable* s = hitNow(world, t.position, &object);
      // No press is stored for a touch that misses the interface, so sliding onto a button later
      // does not press it.
      if (!object) continue;
      // Stored before the handler runs and even for a control that is not interactable, so the
      // finger counts as on the interface either way.
      presses_.push_back({t.fingerId, s});
      if (s && s->isInteractable()) {
        s->setPressed(true);
        s->pointerDown(t.position);
      }
      continue;
    }
    if (press == presses_.end()) continue;
    Selectable* s = press->target.get();
    // Checked again for each touch, so a control disabled while held gets no more drags and no
    // click.
    const bool live = s && s->isInteractable();
    GameObject* object = nullptr;
    // The short circuit spares a layout for fingers that hold no live control.
    const bool over = live && hitNow(world, t.position, &object) == s;
    switch (t.phase) {
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (!live) break;
        // A button looks pressed only while the finger is over it; a slider stays pressed because
        // it follows the finger off its own area.
        s->setPressed(over || componentCast<Slider>(s) != nullptr);
        if (t.phase == TouchPhase::Moved) s->pointerDrag(t.position);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: {
        const int finger = t.fingerId;
        // Removed before pointerUp, so a handler that asks isFingerOnUi no longer finds this
        // finger. The press iterator is invalid from here on; s was read earlier.
        std::erase_if(presses_, [&](const Press& p) { return p.finger == finger; });
        if (!s) break;
        s->setPressed(false);
        // A cancelled touch only clears the pressed look and gives no click.
        if (live && t.phase == TouchPhase::Ended) s->pointerUp(t.position, over);
        break;
      }
      case TouchPhase::Began:
        break;
    }
  }
}

void UiSystem::buildOverlay(DrawList2D& out, int width, int height) {
  World* world = attachedWorld();
  if (!world) return;
  layout(*world, width, height);

  // Old-style screen textures lie under every canvas, lower z first.
  const std::vector<ScreenTexture*>& found = foundScreenTextures_.of(*world);
  screenTextures_.assign(found.begin(), found.end());
  std::erase_if(screenTextures_, [](ScreenTexture* s) { return !s->isActiveAndEnabled() || !s->hasTexture(); });
  insertionSort(screenTextures_, [](ScreenTexture* a, ScreenTexture* b) {
    return a->transform()->position().z < b->transform()->position().z;
  });
  for (ScreenTexture* s : screenTextures_) {
    const Rect r = s->screenRectFor(width, height);
    out.addQuad(r, {0, 0, 1, 1}, s->color() * 2.0f, s->texture().get());
    s->addText(out, r);
  }

  for (Graphic* g : graphics_) {
    g->stateTint = Color::white();
    g->stateSprite = nullptr;
  }
  for (const Node& n : nodes_)
    if (n.selectable)
      if (Graphic* g = n.selectable->graphic()) {
        g->stateTint = n.selectable->stateColor();
        g->stateSprite = n.selectable->stateSprite();
      }
  for (const Node& n : nodes_)
    for (uint32_t i = 0; i < n.graphicCount; ++i) graphics_[n.firstGraphic + i]->populate({out, n.toScreen, n.rect});
  if (focusRingShown()) {
    fixFocus(*world);
    drawFocusRing(out, height);
  }
}

// ---- focus ---------------------------------------------------------------------------------

namespace {

// The direction the player holds: keys and the d-pad give whole steps, a stick counts past
// halfway; the larger of the two axes wins.
int heldDirection() {
  const float x = Input::hasAxis("Menu X") ? Input::getAxisRaw("Menu X") : 0.0f;
  const float y = Input::hasAxis("Menu Y") ? Input::getAxisRaw("Menu Y") : 0.0f;
  if (std::max(std::fabs(x), std::fabs(y)) < 0.5f) return 0;
  if (std::fabs(x) >= std::fabs(y)) return x > 0 ? 1 : 2;
  return y > 0 ? 3 : 4;
}

bool pressed(const char* button) { return Input::hasButton(button) && Input::getButtonDown(button); }
}  // namespace

Selectable* UiSystem::focused() const { return group_ ? focus_.get() : nullptr; }
FocusGroup* UiSystem::focusGroup() const { return group_.get(); }
bool UiSystem::focusRingShown() const { return group_ && input::pointerless(); }

FocusGroup* UiSystem::topGroup() const {
  FocusGroup* top = nullptr;
  int topOrder = 0;
  // Scene order is drawing order within a canvas; a later group is drawn over an earlier one.
  for (FocusGroup* g : foundGroups_.items) {
    if (!g->isActiveAndEnabled()) continue;
    // A panel put away by shrinking it to nothing is not on the screen.
    const Vec3 scale = g->transform()->lossyScale();
    if (scale.x == 0 || scale.y == 0) continue;
    const Canvas* c = rootCanvasOf(g->gameObject());
    const int order = c ? c->sortingOrder : 0;
    if (!top || order >= topOrder) {
      top = g;
      topOrder = order;
    }
  }
  return top;
}

bool UiSystem::usable(const Selectable* s) const { return group_ && s && s->isInteractable(); }

void UiSystem::gatherFocusable(World& world) {
  if (!laidOut_) layout(world, Screen::width(), Screen::height());
  navItems_.clear();
  navRects_.clear();
  for (const Node& n : nodes_) {
    if (!n.selectable || !usable(n.selectable) || !n.object->activeInHierarchy()) continue;
    // Only what a finger could press at its middle: a page over this one hides it.
    const Rect r = layout::bounds(n.corners);
    GameObject* o = nullptr;
    if (hit(r.center(), &o) != n.selectable) continue;
    navItems_.push_back(n.selectable);
    navRects_.push_back(r);
  }
}

bool UiSystem::reachable(const Selectable* s) {
  if (!usable(s)) return false;
  for (const Node& n : nodes_) {
    if (n.selectable != s) continue;
    if (!n.object->activeInHierarchy()) return false;
    GameObject* o = nullptr;
    return hit(layout::bounds(n.corners).center(), &o) == s;
  }
  return false;
}

void UiSystem::fixFocus(World& world) {
  if (!group_) return;
  if (!laidOut_) layout(world, Screen::width(), Screen::height());
  if (reachable(focus_.get())) return;
  focus_.reset();
  for (const Ref<Selectable>& main : group_->mainActions)
    if (reachable(main.get())) {
      focus_ = main.get();
      return;
    }
  gatherFocusable(world);
  // The top-left one, as a page is read: the group's own first, then any.
  const Transform* home = group_->transform();
  int best = -1;
  bool bestHome = false;
  for (int i = 0; i < static_cast<int>(navRects_.size()); ++i) {
    const Rect& r = navRects_[static_cast<size_t>(i)];
    const Transform* t = navItems_[static_cast<size_t>(i)]->transform();
    const bool inHome = t == home || t->isChildOf(home);
    const Rect* b = best < 0 ? nullptr : &navRects_[static_cast<size_t>(best)];
    const float top = r.y + r.height, bestTop = b ? b->y + b->height : 0;
    const bool better =
        !b || (inHome && !bestHome) ||
        (inHome == bestHome && (top > bestTop + 0.5f || (std::fabs(top - bestTop) <= 0.5f && r.x < b->x)));
    if (better) {
      best = i;
      bestHome = inHome;
    }
  }
  if (best >= 0) focus_ = navItems_[static_cast<size_t>(best)];
}

void UiSystem::step(World& world, Vec2 dir) {
  if (auto* slider = componentCast<Slider>(focus_.get())) {
    const bool vertical =
        slider->direction == SliderDirection::BottomToTop || slider->direction == SliderDirection::TopToBottom;
    const float along = vertical ? dir.y : dir.x;
    if (along != 0) {
      const bool reversed =
          slider->direction == SliderDirection::RightToLeft || slider->direction == SliderDirection::TopToBottom;
      const float stepSize = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 20.0f;
      slider->setValue(slider->value + (reversed ? -along : along) * stepSize);
      return;
    }
  }
  gatherFocusable(world);
  const auto at = std::find(navItems_.begin(), navItems_.end(), focus_.get());
  if (at == navItems_.end()) return;
  const int next = nearestInDirection(navRects_, static_cast<int>(at - navItems_.begin()), dir);
  if (next >= 0) focus_ = navItems_[static_cast<size_t>(next)];
}

void UiSystem::navigate(World& world) {
  foundGroups_.of(world);
  FocusGroup* top = topGroup();
  if (!top) {
    group_.reset();
    focus_.reset();
    heldDirection_ = 0;
    return;
  }
  if (group_.get() != top) {
    group_ = top;
    focus_.reset();
    fixFocus(world);  // its main action
  } else if (input::pointerless()) {
    // While the ring shows: a page that was still coming in, a focused button that went away or
    // under a page. (A finger's player has no ring to keep; a key's press looks again itself.)
    fixFocus(world);
  }
  const double now = world.clock().unscaledTime;
  const int held = heldDirection();
  bool stepNow = false;
  if (held != heldDirection_) {
    heldDirection_ = held;
    stepNow = held != 0;
    nextRepeat_ = now + kRepeatDelay;
  } else if (held != 0 && now + 1e-9 >= nextRepeat_) {
    stepNow = true;
    nextRepeat_ = now + kRepeatEvery;
  }
  const bool submit = pressed("Submit");
  const bool cancel = pressed("Cancel");
  if (!stepNow && !submit && !cancel) return;
  tookKeys_ = true;
  if (cancel) {
    if (Button* back = top->backButton.get(); back && back->isInteractable()) back->click();
    return;
  }
  fixFocus(world);
  if (stepNow) {
    static constexpr Vec2 kDirections[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    step(world, kDirections[held]);
  }
  if (submit)
    if (auto* button = componentCast<Button>(focus_.get())) button->click();
}

void UiSystem::drawFocusRing(DrawList2D& out, int height) {
  const Selectable* s = focus_.get();
  if (!s) return;
  for (const Node& n : nodes_) {
    if (n.selectable != s) continue;
    const Rect r = layout::bounds(n.corners);
    // Thick enough to see across a room on a television, thin enough not to hide the label.
    const float t = std::max(2.0f, std::round(static_cast<float>(height) / 180.0f));
    auto frame = [&out](Rect b, float w, Color c) {
      out.addQuad({b.x - w, b.y - w, b.width + 2 * w, w}, {0, 0, 1, 1}, c, nullptr);
      out.addQuad({b.x - w, b.y + b.height, b.width + 2 * w, w}, {0, 0, 1, 1}, c, nullptr);
      out.addQuad({b.x - w, b.y, w, b.height}, {0, 0, 1, 1}, c, nullptr);
      out.addQuad({b.x + b.width, b.y, w, b.height}, {0, 0, 1, 1}, c, nullptr);
    };
    // Screens mark what is chosen (a team, a ball, a mode) with gold outlines and faces, so the
    // focus is white, stands a gap off the button (past a chosen one's outline) between dark
    // edges that keep it plain on white cards, and breathes: a chosen mark never moves.
    const float breath = 0.5f + 0.5f * std::cos(Time::unscaledTime() * 2 * kPi / 1.2f);
    auto grown = [&r](float by) { return Rect{r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; };
    const Color edge(0.02f, 0.05f, 0.12f, 0.75f);
    frame(grown(1.5f * t), 0.5f * t, edge);
    frame(grown(2 * t), t, Color(1, 1, 1, 0.8f + 0.2f * breath));
    frame(grown(3 * t), 0.5f * t, edge);
    return;
  }
}

}  // namespace pitch
