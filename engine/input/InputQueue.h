#pragma once
// Internal to the input module: the queue between InputEvents.h's push functions and the frame
// snapshot that InputSystem builds from it.

#ifndef PITCH_INTERNAL_INPUT
#error "engine/input/InputQueue.h is internal to the input module"
#endif

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvents.h"

namespace pitch::input::detail {

struct Event {
  enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, Key, Axis, Scroll, PadAdded, PadRemoved };
  Kind kind;
  int id;  // finger id, key code, axis index or controller id
  Vec2 position;
  float value = 0;
  bool down = false;
};

std::vector<Event>& queue();
// Clears the snapshot and everything derived from it (Input.cpp).
void resetState();

}  // namespace pitch::input::detail
