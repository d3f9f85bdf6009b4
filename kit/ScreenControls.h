#pragma once
// Old-style screen controls (joystick, buttons) are laid out for an 800 x 600 reference screen
// and rescaled when they start.

#include "engine/core/Math.h"

namespace kit {

// A control rectangle drawn for the reference screen, on a screenW x screenH screen: width and
// height both follow the screen's width so controls stay square; the joystick alone sits at 64
// pixels from the bottom on a 1136-pixel-wide screen. The result keeps clear of the screen's
// notch and rounded corners.
pitch::Rect scaleControlRect(pitch::Rect reference, int screenW, int screenH, bool isJoystick);

}  // namespace kit
