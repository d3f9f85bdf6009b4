/*
 * Turns a loosely typed call argument into the type a handler asks for, trying the exact type
 * first and then, for numbers, the related ones; a value that does not fit gives zero, false or a
 * default value, not an error.
 */
#pragma once
// The one optional argument a named call (message, delayed call, button binding, clip event)
// carries.

#include <string>
#include <variant>

#include "engine/core/Math.h"

namespace pitch {

using Value = std::variant<std::monostate, int, float, bool, std::string, Vec2>;

// A float loses its fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
inline int valueToInt(const Value& v) {
  if (auto p = std::get_if<int>(&v)) return *p;
  if (auto p = std::get_if<float>(&v)) return static_cast<int>(*p);
  if (auto p = std::get_if<bool>(&v)) return *p ? 1 : 0;
  return 0;
}
inline float valueToFloat(const Value& v) {
  if (auto p = std::get_if<float>(&v)) return *p;
  if (auto p = std::get_if<int>(&v)) return static_cast<float>(*p);
  if (auto p = std::get_if<bool>(&v)) return *p ? 1.0f : 0.0f;
  return 0.0f;
}
inline bool valueToBool(const Value& v) {
  if (auto p = std::get_if<bool>(&v)) return *p;
  if (auto p = std::get_if<int>(&v)) return *p != 0;
  if (auto p = std::get_if<float>(&v)) return *p != 0.0f;
  return false;
}
// A float or bool gives an empty string.
inline std::string valueToString(const Value& v) {
  if (auto p = std::get_if<std::string>(&v)) return *p;
  if (auto p = std::get_if<int>(&v)) return std::to_string(*p);
  return {};
}
inline Vec2 valueToVec2(const Value& v) {
  if (auto p = std::get_if<Vec2>(&v)) return *p;
  return {};
}

}  // namespace pitch
