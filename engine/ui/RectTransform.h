#pragma once
// The rectangle of a UI element, placed inside its parent's rectangle.
//
// Anchors are fractions of the parent rectangle (0,0 bottom-left, 1,1 top-right). The element is
// as large as the space between its anchors plus sizeDelta; its pivot (a fraction of its own
// rectangle) sits anchoredPosition away from the anchor point between the anchors. With both
// anchors at one point, sizeDelta is simply the size.
//
// The object's Transform carries the same placement as a local position in the parent's
// rectangle space, so transforms, rotations, scales (a scale of 0 hides) and value tweens work on
// UI objects as on any other. The two stay in step: the UI system re-derives the local position
// when anchors, the pivot, anchoredPosition or the parent's rectangle change, and folds a local
// position written by game code back into anchoredPosition. A reparenting that keeps the local
// position keeps anchoredPosition; one that keeps the world position keeps the place on screen.
// Both happen at the next layout (every frame) or at the next call of a method here.
//
// The safe area: a notch or rounded corners take insets from the screen's edges (Screen). A root
// canvas hands them down to what is laid along its edges, so that controls keep clear of them
// while backgrounds still reach the edges: an element anchored to a point on an edge of its
// parent (anchor 0 or 1 on that axis) is placed from the safe area's edge instead; one that
// stretches across the whole of an axis (a background) hands that axis's insets on to its own
// children, less whatever it keeps away from each edge itself; and one that stretches from a
// point inside out to one edge (a card filling the right half) is a panel laid along that edge:
// it moves in, keeping its size, until its outer side keeps clear of the inset, less what it
// keeps from the edge itself. An element
// anchored to a point inside its parent keeps its place, and hands nothing on: it is where its
// author put it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace pitch::ui {

// How far the safe area lies inside each edge of a rectangle, in the rectangle's own units.
struct SafeEdges {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class RectTransform : public Component {
 public:
  static void reflect(pitch::TypeBuilder<RectTransform>& t);
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  void awake() override;

  // Its rectangle in its own space (origin at the pivot), in the units of its canvas.
  Rect rect() const;
  // Lower-left and upper-right corners relative to their anchors.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);

  void setAnchoredPosition(Vec2 v);
  void setAnchorMin(Vec2 v);
  void setAnchorMax(Vec2 v);
  void setSizeDelta(Vec2 v);
  void setPivot(Vec2 v);

  // On the screen, in pixels from the bottom-left: corners counter-clockwise from the
  // rectangle's bottom-left, and their bounding box.
  void screenCorners(Vec2 out[4]);
  Rect screenRect();
  bool containsScreenPoint(Vec2 p);

  // The rectangle inside a parent rectangle whose safe area lies `parentSafe` inside its edges;
  // `reference` receives the anchor point the pivot is placed from.
  Rect computeRect(const Rect& parentRect, const SafeEdges& parentSafe, Vec2& reference) const;
  // What the element hands down of its parent's safe edges (see above).
  SafeEdges safeEdgesIn(const SafeEdges& parentSafe) const;
  // Lays the element out in its parent's rectangle and brings its Transform in step; returns its
  // rectangle. Called top-down by the UI system.
  Rect layoutIn(const Rect& parentRect, const SafeEdges& parentSafe);
  // The same with the parent's rectangle worked out on the spot.
  void sync();

 private:
  void place(Vec2 reference);

  bool placed_ = false;
  Vec2 lastReference_, lastLocal_, lastAnchored_;
};

// Helpers the UI components share.
namespace layout {
// An object's content rectangle in its own space: the canvas for a root canvas, the rectangle of
// a RectTransform, or for a plain object its parent's rectangle seen from it; with `safe`, also
// the safe edges it hands its children.
Rect contentRect(const Transform* t, SafeEdges* safe = nullptr);
// Local space of an object to screen pixels, after bringing every RectTransform above in step.
Mat4 toScreen(const Transform* t);
void corners(const Mat4& toScreen, const Rect& local, Vec2 out[4]);
// The bounding box of four corners.
Rect bounds(const Vec2 q[4]);
// Point in a convex quadrilateral (either winding); false for a collapsed one.
bool quadContains(const Vec2 q[4], Vec2 p);
// Screen point into an element's local space; false when the element is collapsed (scale 0).
bool screenToLocal(const Mat4& toScreen, Vec2 screen, Vec2& local);
// Screen pixels per local unit along x.
float pixelsPerUnit(const Mat4& toScreen);
}  // namespace layout

}  // namespace pitch::ui
