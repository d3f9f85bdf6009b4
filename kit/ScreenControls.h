#pragma once
// Old-style screen controls (joystick, buttons) are laid out for an 800 x 600 reference screen
// and rescaled when they start.

#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace kit {

// A control rectangle drawn for the reference screen, on a screenW x screenH screen: width and
// height both follow the screen's width so controls stay square; the joystick alone sits at 64
// pixels from the bottom on a 1136-pixel-wide screen. The result keeps clear of the screen's
// notch and rounded corners.
pitch::Rect scaleControlRect(pitch::Rect reference, int screenW, int screenH, bool isJoystick);

// The match's controls, sized by the screen's height so that a thumb finds them the same on
// every shape of screen: the reference's 800 pixels stand for the width of a 16:9 screen of that
// height (at 16:9 this is scaleControlRect exactly). A control left of the reference's middle
// keeps its distance from the left edge in those units, one right of it its distance from the
// right edge, so that a wider screen moves the buttons out with its edge instead of stretching
// them. Where the screen's density is known (`dpi` > 0) the side is held between
// kMinControlInches and kMaxControlInches, about the control's centre. `mirrored` (the
// left-handed layout, kit/Handedness.h) puts each control where its mirror image across the
// screen's middle would be: the stick on the right, the buttons on the left. The result keeps clear of
// the screen's notch and rounded corners.
inline constexpr float kMinControlInches = 44.0f / 96.0f;  // a fingertip: 44 nominal pixels
inline constexpr float kMaxControlInches = 1.25f;          // a tablet's thumb reaches no further
pitch::Rect fitControlRect(pitch::Rect reference, int screenW, int screenH, float dpi, bool isJoystick,
                           bool mirrored = false);

// A control's place kept to the screen it is drawn on: the reference rectangle is taken the first
// time, and the control is laid out again whenever the screen's size, density or safe insets
// or the player's hand change.
class ControlLayout {
 public:
  // True when `place` would give a new rectangle: never laid out, or the screen changed since.
  bool stale() const;
  // The rectangle for the screen now; `authored` (the control's rectangle as the scene set it)
  // is read only the first time.
  pitch::Rect place(pitch::Rect authored, bool isJoystick);
  // Laid out for the left hand, the last time it was placed.
  bool mirrored() const { return mirrored_; }

 private:
  pitch::Rect reference_;
  int w_ = 0, h_ = 0;
  float dpi_ = 0;
  pitch::ScreenInsets insets_;
  bool taken_ = false;
  bool mirrored_ = false;
};

}  // namespace kit
