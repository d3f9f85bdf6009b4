#pragma once
// The one path by which input reaches the game. The window backend, the scripted input of tests
// and headless runs, and the autopilot all push the same events here; the input system applies
// them at the start of the next frame, so a frame sees a consistent snapshot.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/LastDevice.h"  // the backend notes the kind of each press

namespace pitch::input {

// Positions are in pixels with the origin at the bottom-left corner of the screen.
void pushTouchDown(int fingerId, Vec2 position);
void pushTouchMove(int fingerId, Vec2 position);
void pushTouchUp(int fingerId, Vec2 position);
void pushTouchCancel(int fingerId);

// Keys by name: "a".."z", "0".."9", "left", "right", "up", "down", "space", "return", "escape",
// "backspace", "tab", "left shift", "left ctrl", "f1".."f12" (lower case, as SDL names them).
void pushKey(std::string_view key, bool down);

// The mouse wheel: notches turned, positive away from the player (up), as a desktop's
// "scroll up" reports it.
void pushScroll(float notches);

// Game controllers, mapped onto the same names as the keyboard ("joystick button 0".. and axes
// "joystick axis 0"..; axis values in -1..1).
void pushControllerButton(int button, bool down);
void pushControllerAxis(int axis, float value);
// A controller was plugged in or pulled out; `pad` is the backend's id for it. Pulling one out
// releases every controller button held and centres every axis, so nothing stays pressed.
void pushControllerAdded(int pad);
void pushControllerRemoved(int pad);

// Drops every queued event and every held key and touch (between tests).
void resetAll();

}  // namespace pitch::input
