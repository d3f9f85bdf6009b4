#pragma once
// What buttons and sliders share: the interactable flag and the look of their states, shown by
// tinting a target graphic (by default the graphic on their own object).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace pitch::ui {

// The least a finger can aim at, in points (1/96 inch, a page's CSS pixel): a control drawn
// smaller than this still takes touches over this much, centred on it (UiSystem).
inline constexpr float kMinTouchPoints = 44;

class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // empty: the graphic on this object
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // A picture an image target graphic shows instead of its own while not interactable (a grey
  // face says "not now" more plainly than a dimmer colour); empty: its own picture, tinted.
  std::string disabledSprite;

  Graphic* graphic() const;
  // Held down by a finger that is still over it; kept by the UI system.
  bool isPressed() const { return pressed_; }
  void setPressed(bool pressed) { pressed_ = pressed; }
  Color stateColor() const;
  // The picture of the current state in place of the graphic's own, or null.
  const std::string* stateSprite() const {
    return !interactable && !disabledSprite.empty() ? &disabledSprite : nullptr;
  }
  bool isInteractable() const { return interactable && isActiveAndEnabled(); }

  // Pointer events from the UI system, only while interactable. A press on an element that is
  // not interactable is still consumed (nothing below it sees it); it just does nothing.
  virtual void pointerDown(Vec2 screen) { (void)screen; }
  virtual void pointerDrag(Vec2 screen) { (void)screen; }
  virtual void pointerUp(Vec2 screen, bool over) {
    (void)screen;
    (void)over;
  }

 private:
  bool pressed_ = false;
};

}  // namespace pitch::ui
