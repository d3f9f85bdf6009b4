#pragma once
// A key as a content field: written by its name ("left", "z", "joystick button 0"), held as its
// code so that per-frame reads index a flat array. A name that is not a key is refused with the
// list's place in the file, like any other bad field.

#include "engine/core/TypeInfo.h"
#include "engine/input/Keys.h"

namespace pitch {

struct KeyCode {
  int code = keys::kNone;
  bool operator==(const KeyCode&) const = default;
};

template <>
struct FieldTraits<KeyCode> {
  static void read(KeyCode& out, const json& j, LoadContext& ctx);
  static json write(const KeyCode& v);
  static void copy(const KeyCode& src, KeyCode& dst, const RefRemap&) { dst = src; }
};

// Reads a key name; kNone when the value is not the name of a key (mouse names included:
// touches drive the mouse, so those are never keys).
KeyCode keyCodeFromJson(const json& j);

}  // namespace pitch
