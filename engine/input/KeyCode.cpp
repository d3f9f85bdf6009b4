/*
 * Converts a key field between its JSON name and the integer code held in memory, refusing on load
 * whatever does not resolve to a code.
 */
#include "engine/input/KeyCode.h"

#include <nlohmann/json.hpp>
#include <string>

namespace pitch {

KeyCode keyCodeFromJson(const json& j) {
  if (!j.is_string()) return {};
  const std::string& name = j.get_ref<const std::string&>();
  // Tested before the lookup, so a mouse name yields no key whatever the table holds.
  if (keys::isMouseName(name)) return {};
  return {keys::code(name)};
}

void FieldTraits<KeyCode>::read(KeyCode& out, const json& j, LoadContext&) {
  out = keyCodeFromJson(j);
  if (out.code != keys::kNone) return;
  if (!j.is_string()) throw FieldError{"a key is written as its name, for example \"left\" or \"z\""};
  throw FieldError{"\"" + j.get<std::string>() + "\" is not a key name"};
}

json FieldTraits<KeyCode>::write(const KeyCode& v) { return json(std::string(keys::name(v.code))); }

}  // namespace pitch
