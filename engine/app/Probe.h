#pragma once
// Reads a reflected component field by "Object:Component.field" for reports: any registered
// field can be watched without new code. The object may be inactive; the field part may go
// deeper into structs and lists ("cards.0.name").

#include <optional>
#include <string>
#include <vector>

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

// The parts every report of a run shares: each probe's value now (null when missing), and the
// log captured so far.
json probeValues(World& world, const std::vector<ProbeSpec>& probes);
json logLines();
// Writes a report to the file, or to standard output when the name is empty; false, with a line
// on standard error, when the file cannot be written. Texts that are not UTF-8 are written with
// replacement characters.
bool writeReport(const json& report, const std::string& file);

}  // namespace pitch
