#pragma once
// The root of a screen-space user interface. A canvas covers the whole screen and measures it in
// canvas units: the reference resolution is scaled to the screen by matching its width, its
// height, or a logarithmic blend of both (0 = width, 1 = height), so a layout authored for one
// screen keeps its proportions on another. Of the root canvases, higher sorting orders draw on
// top; a canvas inside another one is laid out and drawn as part of it.
//
// The canvas does not move its object's Transform; everything under it is placed relative to the
// canvas object, and the canvas maps that space onto the screen.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace pitch::ui {

class Canvas : public Component {
 public:
  static void reflect(pitch::TypeBuilder<Canvas>& t);
  Vec2 referenceResolution{800, 600};  // canvas units that fill the reference screen; 0: pixels
  float matchWidthOrHeight = 0;        // 0 match width .. 1 match height
  int sortingOrder = 0;

  // Screen pixels per canvas unit on a w x h screen (the current Screen when not given).
  float scaleFactorFor(int w, int h) const;
  float scaleFactor() const;
  // The canvas in its own units, centred on its object's origin.
  Rect rectFor(int w, int h) const;
  Rect rect() const;
  // The screen's safe insets (Screen::safeInsets) in canvas units, for what it lays out.
  SafeEdges safeEdgesFor(int w, int h) const;
  SafeEdges safeEdges() const;
  // Canvas units to screen pixels (origin bottom-left).
  Mat4 canvasToScreen(int w, int h) const;
  // Enabled, with no enabled canvas above it: it owns the screen rather than nesting in another.
  bool isRootCanvas() const;
};

// The root canvas that an object draws in, or null when it is not under one.
Canvas* rootCanvasOf(const GameObject* object);

}  // namespace pitch::ui
