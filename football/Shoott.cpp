/*
 * Turns touches on the shoot button into flags on the ball, and lets either a touch or the shoot
 * key lift the kick-off freeze. The key only starts play and lights the button here; it sets no
 * flag on the ball.
 */
#include "football/Shoott.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenTexture.h"
#include "football/Ball.h"
#include "football/Joystick_Script.h"
#include "football/Pass.h"
#include "kit/CustomInput.h"

namespace football {

using namespace pitch;

void Shoott::start() {
  texture = getComponent<ui::ScreenTexture>();
  if (texture) button_.fit(*texture);
}

void Shoott::lateUpdate() {
  // The keyboard's shoot (read by the ball) starts the match as a touch of the button does.
  const bool key = kit::CustomInput::GetKey("Football", "Shoot") || Input::getButton("Fire2");
  if (Pass::waitingForKickOff() && (kit::CustomInput::GetKeyDown("Football", "Shoot") || Input::getButtonDown("Fire2")))
    Pass::liftFreeze();
  // The kick-off check stands above this return so that the keyboard can start play without a
  // button image.
  if (!texture) return;
  button_.fit(*texture);
  button_.look.show(*texture, key || touchedNow(*texture));
  for (const Touch& touch : Input::touches()) {
    if (!texture->hitTest(touch.position)) continue;
    // A moving finger matches neither branch, so the held flag keeps the value an earlier phase
    // gave it.
    if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Stationary) {
      if (Ball) Ball->pressiPhoneShootButton = true;
      Pass::liftFreeze();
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
