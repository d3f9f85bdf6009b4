#pragma once
// Reads a reflected component field by "Object:Component.field" for reports: any registered
// field can be watched without new code. The object may be inactive; the field part may go
// deeper into structs and lists ("cards.0.name").

#include <optional>
#include <string>
#include <vector>

#include "engine/core/JsonText.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace pitch {

struct ProbeSpec {
  std::string text;
  std::string kind = "probe";  // or "trace": how the log names it
  std::string object;
  std::string component;
  std::string field;
};

ProbeSpec parseProbe(const std::string& text, std::string kind = "probe");
// The field's value now, or nullopt when the object, the component or the field is missing (and
// then, in `why`, which).
std::optional<json> readProbe(World& world, const ProbeSpec& spec, std::string* why = nullptr);

// A misspelt probe would read as null without a word: this says, as a log warning, at the first
// frame a probe or trace names nothing the run can read, and again at the end if it still does
// not (an object made later in the run is found then, and says nothing more).
class ProbeCheck {
 public:
  void watch(const std::vector<ProbeSpec>& specs);
  void check(World& world, bool atEnd);

 private:
  struct Watched {
    ProbeSpec spec;
    bool warned;
  };
  std::vector<Watched> watched_;
};

// Every change of the traced fields, with the frame and game time it was seen at, for a report.
// A field that changes every frame of a long run stops being recorded at 100000 changes, with a
// warning, rather than make a report of gigabytes.
class Traces {
 public:
  explicit Traces(const std::vector<std::string>& texts);
  const std::vector<ProbeSpec>& specs() const { return specs_; }
  // Reads every traced field and keeps the ones that changed.
  void sample(World& world);
  // {"O:C.field": [{"frame", "time", "value"}, ...], ...}
  json report() const;

 private:
  struct Trace {
    std::optional<json> last;
    json changes = json::array();
    bool full = false;
  };
  std::vector<ProbeSpec> specs_;
  std::vector<Trace> traces_;
};

// The parts every report of a run shares: each probe's value now (null when missing), and the
// log captured so far.
json probeValues(World& world, const std::vector<ProbeSpec>& probes);
json logLines();
// Writes a report to the file, or to standard output when the name is empty; false, with a line
// on standard error, when the file cannot be written. The file is a new name or a regular file,
// replaced whole by renaming a temporary file written beside it; a link, a folder, a device or
// a FIFO there is refused. Texts that are not UTF-8 are written with replacement characters.
bool writeReport(const json& report, const std::string& file);

}  // namespace pitch
