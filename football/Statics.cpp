/*
 * Clears the first-pass flag and hands the joystick's fields to its own reset.
 */
#include "football/Statics.h"

#include "football/Joystick_Script.h"
#include "football/Pass.h"

namespace football {

void resetFootballStatics() {
  Pass::firstpass = false;
  Joystick_Script::resetStatics();
}

}  // namespace football
