/*
 * Converts between enum values and JSON through a name table, trying entries in order, so the
 * first match wins.
 */
#include "engine/render/RenderFields.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/JsonText.h"

namespace pitch {

void readNamedEnum(int& out, const json& j, const EnumName* names, size_t count) {
  long long v = 0;
  // A number must also be in the table; one beyond int's range, or a fraction such as 1.5, ends in
  // the error below.
  if (j.is_number_integer() && jsonWholeNumber(j, INT_MIN, INT_MAX, v)) {
    for (size_t i = 0; i < count; ++i)
      if (names[i].value == v) {
        out = v;
        return;
      }
  } else if (j.is_string()) {
    const std::string s = j.get<std::string>();
    for (size_t i = 0; i < count; ++i)
      if (s == names[i].name) {
        out = names[i].value;
        return;
      }
  }
  std::string accepted;
  for (size_t i = 0; i < count; ++i) accepted += (i ? ", " : "") + std::string("\"") + names[i].name + "\"";
  throw FieldError{"expected one of " + accepted + ", found " + j.dump()};
}

void writeNamedEnum(json& out, int value, const EnumName* names, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (names[i].value == value) {
      out = names[i].name;
      return;
    }
  // A value without a table entry is written as its plain number.
  out = value;
}

}  // namespace pitch
