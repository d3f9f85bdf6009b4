/*
 * Keeps the table of component types and the hooks registered beside them, and turns field values
 * into JSON and back. Types are chained through their bases, and lookups of fields and handlers
 * climb that chain. The readers throw a FieldError that quotes the offending value; readStruct
 * puts the key in front of the message as the error passes outwards, so an error deep inside
 * nested structs names the way to it. Hooks are kept in plain lists and run in the order they were
 * registered.
 */
#include "engine/core/Registry.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace pitch {

// Counts up from 0, one number per call. The increment takes no lock, so calls must not overlap on
// two threads.
int nextComponentKind() {
  static int next = 0;
  return next++;
}

namespace {
// For a value of the wrong kind or shape. A number of the right kind that does not fit goes to
// outOfRange instead, so the message tells the two mistakes apart.
[[noreturn]] void fail(const std::string& what, const json& j) {
  throw FieldError{"expected " + what + ", found " + std::string(j.type_name()) + " " + jsonExcerpt(j)};
}

[[noreturn]] void outOfRange(const std::string& what, const json& j) {
  throw FieldError{jsonExcerpt(j) + " is out of range for " + what};
}

float number(const json& j) {
  if (!j.is_number()) fail("a number", j);
  float f = 0;
  if (!jsonFloat(j, f)) outOfRange("a number (a 32-bit float)", j);
  return f;
}

// Writes only as many entries as j has, so the caller presets the rest: [1, 2] read for a Vec3
// leaves z at 0. out needs room for maxCount floats. A bad element throws after earlier ones were
// written; callers pass a local array, so their real target stays untouched.
void floats(const json& j, float* out, size_t minCount, size_t maxCount, const char* what) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) fail(what, j);
  for (size_t i = 0; i < j.size(); ++i) out[i] = number(j[i]);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// Searches the type itself before its bases, so a field hides one of the same name further up.
const FieldInfo* TypeInfo::findField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const HandlerInfo* TypeInfo::findHandler(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const HandlerInfo& h : t->handlers)
      if (h.name == n) return &h;
  return nullptr;
}

// Compares addresses, not names, so a type must have a single TypeInfo object. A type counts as
// being itself.
bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

// Registering a type again under its own name does nothing. A second name for it, or a name
// already taken, throws before anything is changed. The registry keeps the pointer, so the
// TypeInfo must outlive it.
void Registry::addType(TypeInfo& type, std::string_view name) {
  if (type.registered) {
    if (type.name == name) return;
    throw std::logic_error("component type '" + type.name + "' is registered again as '" + std::string(name) + "'");
  }
  if (const TypeInfo* other = find(name))
    throw std::logic_error("two component types are registered as '" + std::string(name) + "' (" + other->name +
                           " was first)");
  type.name = name;
  type.registered = true;
  types_.push_back(&type);
}

TypeInfo* Registry::find(std::string_view name) const {
  for (TypeInfo* t : types_)
    if (t->name == name) return t;
  return nullptr;
}

// The same function added twice is kept once, so it runs once per resetState.
void Registry::addReset(void (*reset)()) {
  for (auto r : resets_)
    if (r == reset) return;
  resets_.push_back(reset);
}

void Registry::resetState() const {
  for (auto r : resets_) r();
}

// A field with a known name replaces the earlier one in its place, so the order of the list holds.
void Registry::addClassWide(ClassWideField field) {
  for (ClassWideField& f : classWide_)
    if (f.name == field.name) {
      f = std::move(field);
      return;
    }
  classWide_.push_back(std::move(field));
}

void Registry::addStartup(void (*startup)()) {
  for (auto s : startups_)
    if (s == startup) return;
  startups_.push_back(startup);
}

void Registry::runStartup() const {
  for (auto s : startups_) s();
}

// A second autopilot for a scene is an error, whereas a second report section of the same name
// replaces the first.
void Registry::addAutopilot(std::string scene, AutopilotAttach attach) {
  for (const Autopilot& a : autopilots_)
    if (a.scene == scene) throw std::logic_error("scene '" + scene + "' has two autopilots");
  autopilots_.push_back({std::move(scene), std::move(attach)});
}

// Returns false, leaving the world alone, when the scene has no autopilot.
bool Registry::attachAutopilot(World& world, std::string_view scene) const {
  for (const Autopilot& a : autopilots_)
    if (a.scene == scene) {
      a.attach(world);
      log::info("autopilot attached to scene '{}'", scene);
      return true;
    }
  return false;
}

void Registry::addReportSection(std::string name, ReportSection write) {
  for (auto& [n, w] : reportSections_)
    if (n == name) {
      w = std::move(write);
      return;
    }
  reportSections_.emplace_back(std::move(name), std::move(write));
}

void Registry::writeReportSections(World& world, json& report) const {
  for (const auto& [name, write] : reportSections_) {
    json block = write(world);
    // A section that returns null has nothing to report, and its key is left out altogether.
    if (!block.is_null()) report[name] = std::move(block);
  }
}

// Made on the first call, so static initialisers in other source files can register things
// whatever order they run in.
Registry& registry() {
  static Registry r;
  return r;
}

// Takes the numbers 0 and 1 as well as true and false; 2 is reported as out of range.
void readJson(bool& out, const json& j) {
  if (j.is_boolean()) {
    out = j.get<bool>();
    return;
  }
  long long v = 0;
  if (!j.is_number()) fail("true or false", j);
  if (!jsonWholeNumber(j, 0, 1, v)) outOfRange("true or false (0 or 1)", j);
  out = v != 0;
}

void readJson(int& out, const json& j) {
  if (j.is_boolean()) {
    out = j.get<bool>() ? 1 : 0;
    return;
  }
  // 3.5 differs from its truncated value 3 and is refused here, while 3.0 gets through. A whole
  // but huge value such as 1e12 also gets through and is stopped by the range check below.
  if (!j.is_number() || (j.is_number_float() && j.get<double>() != std::trunc(j.get<double>()))) fail("an integer", j);
  long long v = 0;
  if (!jsonWholeNumber(j, INT_MIN, INT_MAX, v)) outOfRange("an integer (32 bits)", j);
  out = static_cast<int>(v);
}

void readJson(float& out, const json& j) { out = number(j); }
void readJson(double& out, const json& j) {
  if (!j.is_number()) fail("a number", j);
  out = j.get<double>();
  if (!std::isfinite(out)) outOfRange("a number", j);
}

void readJson(std::string& out, const json& j) {
  if (!j.is_string()) fail("a text", j);
  out = j.get<std::string>();
}

void readJson(Vec2& out, const json& j) {
  float v[2] = {0, 0};
  floats(j, v, 2, 2, "[x, y]");
  out = {v[0], v[1]};
}

// The third number may be left out, and z is then 0.
void readJson(Vec3& out, const json& j) {
  float v[3] = {0, 0, 0};
  floats(j, v, 2, 3, "[x, y, z]");
  out = {v[0], v[1], v[2]};
}

// Rotations are written as Euler angles [x, y, z] in degrees, or as a quaternion [x, y, z, w].
void readJson(Quat& out, const json& j) {
  float v[4] = {0, 0, 0, 1};
  floats(j, v, 3, 4, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
  // The length of the list picks the form. Quaternions are brought to unit length, so [0, 0, 0, 2]
  // becomes [0, 0, 0, 1].
  out = j.size() == 3 ? Quat::euler(v[0], v[1], v[2]) : Quat{v[0], v[1], v[2], v[3]}.normalized();
}

// Colours are [r, g, b], [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
void readJson(Color& out, const json& j) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = {1, 1, 1, 1};
      // i steps over pairs of digits after the '#', and k is the channel they fill. "#ff8000"
      // gives 1, 128/255 (about 0.502) and 0, and alpha keeps its preset 1.
      for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) fail("a colour", j);
        c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      out = {c[0], c[1], c[2], c[3]};
      return;
    }
    fail("a colour", j);
  }
  float v[4] = {0, 0, 0, 1};
  floats(j, v, 3, 4, "a colour [r, g, b(, a)]");
  out = {v[0], v[1], v[2], v[3]};
}

void readJson(Rect& out, const json& j) {
  float v[4] = {0, 0, 0, 0};
  floats(j, v, 4, 4, "a rectangle [x, y, width, height]");
  out = {v[0], v[1], v[2], v[3]};
}

json writeJson(bool v) { return v; }
json writeJson(int v) { return v; }
json writeJson(float v) { return v; }
json writeJson(double v) { return v; }
json writeJson(const std::string& v) { return v; }
json writeJson(Vec2 v) { return json::array({v.x, v.y}); }
json writeJson(Vec3 v) { return json::array({v.x, v.y, v.z}); }
// Written with four numbers, so the reader takes it as a quaternion and not as Euler angles.
json writeJson(Quat v) { return json::array({v.x, v.y, v.z, v.w}); }
json writeJson(Color v) { return json::array({v.r, v.g, v.b, v.a}); }
json writeJson(Rect v) { return json::array({v.x, v.y, v.width, v.height}); }

// Gives "@Path" for a game object and "@Path:Type" for a component, the forms readRefPath accepts.
// No target, or one of another kind, gives null, which is read back as an empty path.
json writeJsonRef(const Object* target) {
  if (!target) return nullptr;
  if (auto* go = dynamic_cast<const GameObject*>(target)) return "@" + go->path();
  if (auto* c = dynamic_cast<const Component*>(target)) return "@" + c->gameObject()->path() + ":" + c->type().name;
  return nullptr;
}

// Enums travel as whole numbers; a name in a string is refused.
void readEnum(int& out, const json& j) { readJson(out, j); }

// Only checks and stores the text, with its '@'; nothing is looked up here.
void readRefPath(const json& j, std::string& path) {
  if (j.is_null()) {
    path.clear();
    return;
  }
  if (!j.is_string() || j.get<std::string>().empty() || j.get<std::string>()[0] != '@')
    fail("a reference \"@Path\" or \"@Path:Type\"", j);
  path = j.get<std::string>();
}

// Hands a null go straight back, while the three pickers below call through go and need a real
// one.
Object* pickGameObject(GameObject* go, std::string_view) { return go; }
Object* pickTransform(GameObject* go, std::string_view) { return go->transform(); }
Object* pickComponentByName(GameObject* go, std::string_view typeName) { return go->getComponent(typeName); }
Object* pickComponentOfType(GameObject* go, const TypeInfo& type) { return go->getComponent(type); }

json makeArray() { return json::array(); }
void pushBack(json& array, json value) { array.push_back(std::move(value)); }
void readArray(const json& j, size_t& count) {
  if (!j.is_array()) fail("a list", j);
  count = j.size();
}
// Refers into j, so j must outlive the result, and i must be below the count readArray gave.
const json& arrayItem(const json& j, size_t i) { return j[i]; }

// The keys present in j decide what is read: a field that j does not mention keeps its value, and
// a key without a field is an error. Fields read before an error stay changed.
void readStruct(void* owner, const std::vector<FieldInfo>& fields, const json& j, LoadContext& ctx) {
  if (!j.is_object()) fail("an object", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* f = nullptr;
    for (const FieldInfo& x : fields)
      if (x.name == it.key()) f = &x;
    if (!f) throw FieldError{"unknown field '" + it.key() + "'"};
    try {
      f->read(owner, it.value(), ctx);
    } catch (FieldError& e) {
      // The error is caught by reference and rethrown, so each level adds its key: a bad x inside
      // size reads "size: x: expected a number...".
      e.message = it.key() + ": " + e.message;
      throw;
    }
  }
}

json writeStruct(const void* owner, const std::vector<FieldInfo>& fields) {
  // Starts as an object so that a struct without fields writes {} and not null, which readStruct
  // would refuse.
  json o = json::object();
  for (const FieldInfo& f : fields) o[f.name] = f.write(owner);
  return o;
}

RoutineHandle startRoutineOn(Component& c, Routine r) { return c.startRoutine(std::move(r)); }

}  // namespace pitch
