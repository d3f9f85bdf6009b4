#pragma once
// A screen of the user interface that a player without a pointer can walk: the arrow keys or a
// controller's d-pad and left stick move the focus to the nearest button in that direction,
// Submit (Enter, the pad's A) presses it, Cancel (Escape, the pad's B) presses the screen's back
// button. A focused slider moves with left and right instead. The input names are the virtual
// buttons and axes of assets/config/input.json ("Submit", "Cancel", "Menu X", "Menu Y").
//
// The UI system keeps the focus (UiSystem.h): of the groups that are active (and not shrunk to
// nothing, as some panels are put away), the one drawn on
// top (higher canvas sorting order, then later in the hierarchy) is the screen in use. The
// buttons the focus walks are the interactable buttons and sliders a finger could press at their
// middle, so a page opened over another with a shade hides the other's buttons, as it does from a
// finger. When a group becomes the one in use, the focus starts on the first of its `mainActions`
// that can be pressed now (or else on its own top-left button), and comes back there whenever
// the focused button goes away. A ring shows the focus only while the player presses keys or a
// controller (engine/input/LastDevice.h), never while touching or using the mouse.
//
// A scene without an active group has no focus: a match's arrows steer, they do not walk buttons.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"

namespace pitch::ui {

class FocusGroup : public Component {
 public:
  static void reflect(pitch::TypeBuilder<FocusGroup>& t);
  std::vector<Ref<Selectable>> mainActions;  // where the focus starts: the first that can be pressed
  Ref<Button> backButton;                    // what Cancel presses; empty: Cancel does nothing here
};

// Spatial navigation: of `rects` (screen rectangles), the index of the one to move to from
// `rects[from]` in direction `dir` (a unit step: left, right, up or down), or -1 when none lies
// that way. A rectangle counts when its middle lies beyond the current one's middle that way; the
// nearest wins, with rectangles in line (overlapping across the direction) before those off to
// the side.
int nearestInDirection(const std::vector<Rect>& rects, int from, Vec2 dir);

}  // namespace pitch::ui
