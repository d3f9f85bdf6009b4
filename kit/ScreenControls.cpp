#include "kit/ScreenControls.h"

#include "engine/ui/ScreenTexture.h"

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

}  // namespace kit
