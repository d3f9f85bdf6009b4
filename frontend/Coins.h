#pragma once
// The player's coin balance, kept in the settings store under "TotalCOins".

#include "engine/core/Math.h"
#include "engine/services/Settings.h"

namespace frontend::coins {

inline constexpr const char* kKey = "TotalCOins";

inline int balance() { return pitch::Settings::getInt(kKey); }
inline void set(int value) { pitch::Settings::setInt(kKey, value); }
// Held at the ends of the int range: a balance near the top that earns more stays at the top.
inline void add(int amount) { set(pitch::math::addSaturated(balance(), amount)); }

}  // namespace frontend::coins
