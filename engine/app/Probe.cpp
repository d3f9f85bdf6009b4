/*
 * Turns probe texts into JSON values and writes the reports that hold them. parseProbe splits a
 * text into three names; readProbe looks up the object, then the component, then the field, and
 * follows deeper parts through the JSON the field was written to. A miss at one of these steps
 * gives nullopt, which probeValues turns into null.
 */
#include "engine/app/Probe.h"

#include <cstdio>
#include <fstream>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace pitch {

namespace {
// Depth first, an object before its children, so of several objects with the same name the first
// in that order is taken.
GameObject* findAny(GameObject* go, std::string_view name) {
  if (go->name == name) return go;
  for (Transform* c : go->transform()->children())
    if (GameObject* f = findAny(c->gameObject(), name)) return f;
  return nullptr;
}

// Probes see inactive objects too: a hidden result panel is exactly what a test wants to read.
GameObject* findObject(World& world, const std::string& path) {
  if (path.find('/') != std::string::npos) {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash), rest = path.substr(slash + 1);
    // Roots may share a name, so one that lacks the rest of the path does not end the search.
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

ProbeSpec parseProbe(const std::string& text) {
  ProbeSpec p;
  p.text = text;
  const size_t colon = text.find(':');
  // Expects a colon and a later dot. In "Canvas:Deck.cards.0.name" the colon is at 6 and the dot
  // at 11, so the component is the 4 characters from 7, and the field keeps its own dots.
  const size_t dot = text.find('.', colon);
  p.object = text.substr(0, colon);
  p.component = text.substr(colon + 1, dot - colon - 1);
  p.field = text.substr(dot + 1);
  return p;
}

std::optional<json> readProbe(World& world, const ProbeSpec& spec) {
  GameObject* go = findObject(world, spec.object);
  if (!go) return std::nullopt;
  Component* c = nullptr;
  if (spec.component == "GameObject") {
    if (spec.field == "active") return json(go->activeSelf());
    if (spec.field == "activeInHierarchy") return json(go->activeInHierarchy());
    if (spec.field == "tag") return json(go->tag);
    return std::nullopt;
  }
  c = go->getComponent(spec.component);
  if (!c) return std::nullopt;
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
  if (!f) return std::nullopt;
  json v = f->write(c);
  if (dot == std::string::npos) return v;
  // Deeper parts: struct members by name, list items by index.
  std::string rest = spec.field.substr(dot + 1);
  // For "cards.0.name", v starts as the whole cards field; the first pass takes 0 as an index, the
  // second takes name as a member, and rest is then empty.
  while (!rest.empty()) {
    const size_t d = rest.find('.');
    const std::string part = rest.substr(0, d);
    rest = d == std::string::npos ? std::string{} : rest.substr(d + 1);
    if (v.is_array()) {
      char* end = nullptr;
      const unsigned long i = std::strtoul(part.c_str(), &end, 10);
      // Characters left after the digits, as in "1x", or an index past the end count as missing.
      if (!end || *end || i >= v.size()) return std::nullopt;
      v = json(v[i]);
    } else if (v.is_object() && v.contains(part)) {
      v = json(v[part]);
    } else {
      return std::nullopt;
    }
  }
  return v;
}

json probeValues(World& world, const std::vector<ProbeSpec>& probes) {
  json out = json::object();
  for (const ProbeSpec& p : probes) {
    std::optional<json> v = readProbe(world, p);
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
  // The text is complete before the file is opened, since opening it discards the previous report.
  const std::string text = dumpJson(report, 2) + "\n";
  if (file.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return true;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out || !(out << text)) {
    std::fprintf(stderr, "pitchside: cannot write the report to %s\n", file.c_str());
    return false;
  }
  return true;
}

}  // namespace pitch
