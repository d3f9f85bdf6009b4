/*
 * Keeps the left-handed choice as an integer setting, off when unset.
 */
#include "kit/Handedness.h"

#include "engine/services/Settings.h"

namespace kit {

bool leftHanded() { return pitch::Settings::getInt(kLeftHandedKey, 0) == 1; }

void setLeftHanded(bool on) { pitch::Settings::setInt(kLeftHandedKey, on ? 1 : 0); }

}  // namespace kit
