/*
 * Reads component fields out of a running world by name and builds the parts of the JSON report.
 * parseProbe splits a text into a ProbeSpec, and readProbe looks the object up and walks to the
 * value. ProbeCheck, Traces and probeValues all go through readProbe, to warn about probes that
 * find nothing, to record changes and to collect values. The lookup is made afresh at each read,
 * so objects may come and go between reads. writeReport then puts the finished JSON out.
 */
#include "engine/app/Probe.h"

#include <cstdio>

#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace pitch {

namespace {
// Depth first, a parent before its children, and the first match wins; with duplicate names a path
// is the way to pick one.
GameObject* findAny(GameObject* go, std::string_view name) {
  if (go->name == name) return go;
  for (Transform* c : go->transform()->children())
    if (GameObject* f = findAny(c->gameObject(), name)) return f;
  return nullptr;
}

// Probes see inactive objects too: a hidden result panel is exactly what a test wants to read.
GameObject* findObject(World& world, const std::string& path) {
  // A path starts at a root, while a bare name matches at any depth. If several roots share the
  // first name, the search goes on until one has the rest.
  if (path.find('/') != std::string::npos) {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash), rest = path.substr(slash + 1);
    for (GameObject* r : world.roots())
      if (r->name == first)
        if (Transform* t = r->transform()->find(rest)) return t->gameObject();
    return nullptr;
  }
  for (GameObject* r : world.roots())
    if (GameObject* f = findAny(r, path)) return f;
  return nullptr;
}
}  // namespace

// Does not check the form, so the text should have passed a test like the one in parseOptions.
// "Hud:Score.items.2" gives object "Hud", component "Score" and field "items.2".
ProbeSpec parseProbe(const std::string& text, std::string kind) {
  ProbeSpec p;
  p.text = text;
  p.kind = std::move(kind);
  const size_t colon = text.find(':');
  const size_t dot = text.find('.', colon);
  p.object = text.substr(0, colon);
  p.component = text.substr(colon + 1, dot - colon - 1);
  p.field = text.substr(dot + 1);
  return p;
}

std::optional<json> readProbe(World& world, const ProbeSpec& spec, std::string* why) {
  auto missing = [&](std::string text) -> std::optional<json> {
    if (why) *why = std::move(text);
    return std::nullopt;
  };
  GameObject* go = findObject(world, spec.object);
  if (!go) return missing("no object '" + spec.object + "'");
  Component* c = nullptr;
  // Answered before the component lookup, since these values belong to the object itself.
  if (spec.component == "GameObject") {
    if (spec.field == "active") return json(go->activeSelf());
    if (spec.field == "activeInHierarchy") return json(go->activeInHierarchy());
    if (spec.field == "tag") return json(go->tag);
    return missing("a GameObject has no field '" + spec.field + "' (active, activeInHierarchy, tag)");
  }
  c = go->getComponent(spec.component);
  if (!c) return missing("no component '" + spec.component + "' on '" + spec.object + "'");
  // Only the part before the first point names a registered field; for "items.2" head is "items"
  // and the loop below resolves "2".
  const size_t dot = spec.field.find('.');
  const std::string head = spec.field.substr(0, dot);
  if (spec.component == "Transform") {
    Transform* t = go->transform();
    if (head == "position") return writeJson(t->position());
    if (head == "localPosition") return writeJson(t->localPosition());
    if (head == "eulerAngles") return writeJson(t->eulerAngles());
  }
  if (head == "enabled") return json(c->enabled());
  const FieldInfo* f = c->type().findField(head);
  if (!f) return missing(spec.component + " has no field '" + head + "'");
  json v = f->write(c);
  if (dot == std::string::npos) return v;
  // Deeper parts: struct members by name, list items by index.
  std::string rest = spec.field.substr(dot + 1);
  while (!rest.empty()) {
    const size_t d = rest.find('.');
    const std::string part = rest.substr(0, d);
    rest = d == std::string::npos ? std::string{} : rest.substr(d + 1);
    if (v.is_array()) {
      char* end = nullptr;
      const unsigned long i = std::strtoul(part.c_str(), &end, 10);
      // The whole part must be a number below the size: in a list of 3, "2" is the last index, and
      // "3" or "2a" is refused.
      if (!end || *end || i >= v.size())
        return missing("'" + part + "' is not an index of a list of " + std::to_string(v.size()));
      // The item lives inside v, so it is copied out before v is overwritten.
      v = json(v[i]);
    } else if (v.is_object() && v.contains(part)) {
      v = json(v[part]);
    } else {
      return missing("no part '" + part + "' in " + spec.component + "." + head);
    }
  }
  return v;
}

void ProbeCheck::watch(const std::vector<ProbeSpec>& specs) {
  for (const ProbeSpec& s : specs) watched_.push_back({s, false});
}

void ProbeCheck::check(World& world, bool atEnd) {
  for (Watched& w : watched_) {
    // Limits a probe to one warning during the run; the final check looks at each again and warns
    // if it still finds nothing.
    if (w.warned && !atEnd) continue;
    std::string why;
    if (readProbe(world, w.spec, &why)) continue;
    w.warned = true;
    // A log warning, which the run also prints on its standard error.
    log::warning("{} {}: {} ({})", w.spec.kind, w.spec.text, why,
                 atEnd ? "at the end of the run" : "frame " + std::to_string(world.frameIndex()));
  }
}

Traces::Traces(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) specs_.push_back(parseProbe(t, "trace"));
  // traces_ and specs_ go by the same index, so they must keep the same length and order.
  traces_.resize(specs_.size());
}

void Traces::sample(World& world) {
  constexpr size_t kMaxChanges = 100'000;
  for (size_t i = 0; i < specs_.size(); ++i) {
    Trace& t = traces_[i];
    std::optional<json> v = readProbe(world, specs_[i]);
    // A probe that stops resolving yields no value, which differs from the last one and is
    // recorded as null.
    if (v == t.last) continue;
    t.last = v;
    if (t.full) continue;
    // The list keeps 100,000 changes; the next one sets full, so the warning is logged once per
    // trace.
    if (t.changes.size() == kMaxChanges) {
      t.full = true;
      log::warning("trace {}: more than {} changes; the later ones are left out of the report", specs_[i].text,
                   kMaxChanges);
      continue;
    }
    t.changes.push_back(
        {{"frame", world.frameIndex()}, {"time", world.clock().time}, {"value", v ? *v : json(nullptr)}});
  }
}

json Traces::report() const {
  json out = json::object();
  for (size_t i = 0; i < specs_.size(); ++i) out[specs_[i].text] = traces_[i].changes;
  return out;
}

json probeValues(World& world, const std::vector<ProbeSpec>& probes) {
  json out = json::object();
  for (const ProbeSpec& p : probes) {
    std::optional<json> v = readProbe(world, p);
    // A probe that cannot be read keeps its key with null, so a reader of the report finds an
    // entry for each.
    out[p.text] = v ? *v : json(nullptr);
  }
  return out;
}

json logLines() {
  json out = json::array();
  for (const LogLine& l : log::lines()) out.push_back({{"level", log::levelName(l.level)}, {"text", l.text}});
  return out;
}

bool writeReport(const json& report, const std::string& file) {
  const std::string text = dumpJson(report, 2) + "\n";
  if (file.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return true;
  }
  // Never through a link (a planted one could point at any file the run may write), never into a
  // device or a FIFO, and never a report half written.
  std::string why;
  if (!writeFileReplacing(file, text, why)) {
    std::fprintf(stderr, "pitchside: cannot write the report to %s: %s\n", file.c_str(), why.c_str());
    return false;
  }
  return true;
}

}  // namespace pitch
