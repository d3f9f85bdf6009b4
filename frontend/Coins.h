#pragma once
// The player's coin balance, kept in the settings store under "TotalCOins".

#include "engine/services/Settings.h"

namespace frontend::coins {

inline constexpr const char* kKey = "TotalCOins";

inline int balance() { return pitch::Settings::getInt(kKey); }
inline void set(int value) { pitch::Settings::setInt(kKey, value); }
inline void add(int amount) { set(balance() + amount); }

}  // namespace frontend::coins
