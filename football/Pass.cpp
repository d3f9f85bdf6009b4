#include "football/Pass.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenTexture.h"
#include "football/Ball.h"
#include "football/Joystick_Script.h"
#include "kit/CustomInput.h"

namespace football {

using namespace pitch;

bool Pass::firstpass = false;

void Pass::liftFreeze() {
  firstpass = true;
  Time::setTimeScale(1);
}

bool Pass::waitingForKickOff() {
  const float scale = Time::timeScale();
  return scale > 0 && scale <= kFrozenTimeScale;
}

void Pass::start() {
  // The match waits, almost frozen, for the user's first touch of a control.
  Time::setTimeScale(kFrozenTimeScale);
  texture = getComponent<ui::ScreenTexture>();
  if (texture) button_.fit(*texture);
}

void Pass::lateUpdate() {
  // The keyboard's pass (read by the ball) starts the match as a touch of the button does.
  const bool key = kit::CustomInput::GetKey("Football", "Pass") || Input::getButton("Fire1");
  // A key starts the frozen match as the button's first touch does; a key pressed while the
  // match is paused (the pad's A pressing a button of the pause menu) leaves the time to the menu.
  if (waitingForKickOff() && (kit::CustomInput::GetKeyDown("Football", "Pass") || Input::getButtonDown("Fire1")))
    liftFreeze();
  if (!texture) return;
  button_.fit(*texture);
  for (const Touch& touch : Input::touches()) {
    if (touch.phase != TouchPhase::Began || !texture->hitTest(touch.position)) continue;
    liftFreeze();
    if (Ball) Ball->pressiPhonePassButton = true;
  }
  button_.look.show(*texture, key || touchedNow(*texture));
}

void Pass::reflect([[maybe_unused]] pitch::TypeBuilder<Pass>& t) {
  t.field("Ball", &Pass::Ball);
  t.field("texture", &Pass::texture);
}

}  // namespace football
