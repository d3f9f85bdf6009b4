#pragma once
// The player's left-handed layout: the match's stick on the right and its pass and shoot buttons
// on the left, and the cricket's swing keys in each other's corners. The choice is kept in the
// settings key "LeftHanded" (1: on), so it holds across scenes and runs.

namespace kit {

inline constexpr const char* kLeftHandedKey = "LeftHanded";

bool leftHanded();
void setLeftHanded(bool on);

}  // namespace kit
