#pragma once
// Reads a reflected component field by "Object:Component.field" for reports: any registered
// field can be watched without new code. The object may be inactive; the field part may go
// deeper into structs and lists ("cards.0.name").

#include <optional>
#include <string>

#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace pitch {

struct ProbeSpec {
  std::string text;
  std::string object;
  std::string component;
  std::string field;
};

ProbeSpec parseProbe(const std::string& text);
// The field's value now, or nullopt when the object, the component or the field is missing.
std::optional<json> readProbe(World& world, const ProbeSpec& spec);

}  // namespace pitch
