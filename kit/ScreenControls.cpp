/*
 * Turns rectangles drawn for the reference screen into pixel rectangles, either from sizes passed
 * in or through a ControlLayout that remembers its first rectangle and the screen it last saw. The
 * values place records are the ones stale compares, so a new input to the layout has to be added
 * to both.
 */
#include "kit/ScreenControls.h"

#include "engine/core/Screen.h"
#include "engine/ui/ScreenTexture.h"
#include "kit/Handedness.h"

namespace kit {

pitch::Rect scaleControlRect(pitch::Rect r, int w, int h, bool isJoystick) {
  const float sw = static_cast<float>(w);
  const float sh = static_cast<float>(h);
  pitch::Rect out;
  out.x = r.x / 800.0f * sw;
  out.y = (isJoystick && w == 1136) ? 64.0f : r.y / 600.0f * sh;
  out.width = r.width / 800.0f * sw;
  out.height = out.width;
  return pitch::ui::insideSafeArea(out, w, h);
}

pitch::Rect fitControlRect(pitch::Rect r, int w, int h, float dpi, bool isJoystick, bool mirrored) {
  const float sw = static_cast<float>(w);
  const float sh = static_cast<float>(h);
  // On a 1920 by 1080 screen this is 2.4, so a control 100 wide at x 680 becomes 240 wide at 1920
  // - 120 * 2.4 = 1632.
  const float unit = sh * (16.0f / 9.0f) / 800.0f;
  const float side = r.width * unit;
  pitch::Rect out;
  out.x = r.x + r.width / 2 < 400 ? r.x * unit : sw - (800 - r.x) * unit;
  out.y = (isJoystick && w == 1136) ? 64.0f : r.y / 600.0f * sh;
  out.width = out.height = side;
  if (dpi > 0) {
    const float held = pitch::math::clamp(side, kMinControlInches * dpi, kMaxControlInches * dpi);
    // At 160 dpi that 240 is held to 200, and x moves by 20 to 1652.
    out.x += (side - held) / 2;
    out.y += (side - held) / 2;
    out.width = out.height = held;
  }
  // Comes after the resizing because it needs the final width: 1920 - 1652 - 200 puts the control
  // at 68.
  if (mirrored) out.x = sw - out.x - out.width;
  return pitch::ui::insideSafeArea(out, w, h);
}

bool ControlLayout::stale() const {
  const pitch::ScreenInsets in = pitch::Screen::safeInsets();
  return !taken_ || w_ != pitch::Screen::width() || h_ != pitch::Screen::height() ||
         dpi_ != pitch::Screen::knownDpi() || in.left != insets_.left || in.right != insets_.right ||
         in.top != insets_.top || in.bottom != insets_.bottom || mirrored_ != leftHanded();
}

pitch::Rect ControlLayout::place(pitch::Rect authored, bool isJoystick) {
  if (!taken_) {
    // Later calls start from this rectangle, so passing in one already scaled does not scale it
    // twice.
    reference_ = authored;
    taken_ = true;
  }
  w_ = pitch::Screen::width();
  h_ = pitch::Screen::height();
  dpi_ = pitch::Screen::knownDpi();
  insets_ = pitch::Screen::safeInsets();
  mirrored_ = leftHanded();
  return fitControlRect(reference_, w_, h_, dpi_, isJoystick, mirrored_);
}

}  // namespace kit
