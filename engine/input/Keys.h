#pragma once
// Key names. Keys are named as the window backend reports them (SDL's names in lower case) and as
// content and game code write them ("z", "left ctrl", "joystick button 0"). Each known name has a
// small integer code so that per-frame key state is a flat array, not a map of strings.

#include <string_view>

namespace pitch::keys {

constexpr int kNone = -1;
constexpr int kControllerButtons = 20;  // "joystick button 0" .. "joystick button 19"
constexpr int kControllerAxes = 8;      // "joystick axis 0" .. "joystick axis 7"

// The code of a known key name or alias ("enter" -> "return", "esc" -> "escape"); kNone otherwise.
int code(std::string_view name);
// Canonical name of a code; empty for an unknown code.
std::string_view name(int code);
// Number of known codes; codes are 0 .. count() - 1.
int count();
int controllerButton(int button);  // kNone when out of range
// The controller button a code stands for (0 ..), or -1 when the code is no controller button.
int controllerButtonOf(int code);

// Names that look like mouse buttons ("mouse 0"): touches drive the mouse, so these are never keys.
bool isMouseName(std::string_view name);

}  // namespace pitch::keys
