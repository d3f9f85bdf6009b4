#include "football/Shoott.h"

#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenTexture.h"
#include "football/Ball.h"
#include "football/Joystick_Script.h"
#include "football/Pass.h"
#include "kit/ScreenControls.h"

namespace football {

using namespace pitch;

void Shoott::start() {
  texture = getComponent<ui::ScreenTexture>();
  if (texture)
    texture->setPixelInset(kit::scaleControlRect(texture->pixelInset(), Screen::width(), Screen::height(), false));
}

void Shoott::lateUpdate() {
  if (!texture) return;
  for (const Touch& touch : Input::touches()) {
    if (!texture->hitTest(touch.position)) continue;
    if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Stationary) {
      if (Ball) Ball->pressiPhoneShootButton = true;
      Pass::firstpass = true;
      Time::setTimeScale(1);
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      if (Ball) {
        Ball->pressiPhoneShootButtonEnded = true;
        Ball->pressiPhoneShootButton = false;
      }
    }
  }
}

void Shoott::reflect([[maybe_unused]] pitch::TypeBuilder<Shoott>& t) {
  t.field("Ball", &Shoott::Ball);
  t.field("texture", &Shoott::texture);
}

}  // namespace football
