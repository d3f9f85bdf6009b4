/*
 * Turns key, axis and touch state into answers about named controls, and builds the tables those
 * answers come from. At start the first instance gathers its sets, lays the player's changes over
 * them, and only then records pointers to them in the class-wide map. A query finds its record
 * through GetControl and applies a rule to it; the value rules write their memory back into the
 * record, so reading has side effects. The pointers lead into `controlSets`, which must not be
 * resized or replaced after registration.
 */
#include "kit/CustomInput.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Run.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Resources.h"
#include "engine/services/Settings.h"

namespace kit {

using namespace pitch;
using Control = CustomInput::Control;

void ControlLink::describe(StructFields<ControlLink>& f) {
  f.field("set", &ControlLink::set);
  f.field("control", &ControlLink::control);
  f.field("axisEdge", &ControlLink::axisEdge);
}

void CustomInput::Control::describe(StructFields<Control>& f) {
  f.field("inspectorOpen", &Control::inspectorOpen);
  f.field("name", &Control::name);
  f.field("nameLocked", &Control::nameLocked);
  f.field("type", &Control::type);
  f.field("visName", &Control::visName);
  f.field("description", &Control::description);
  f.field("axes", &Control::axes);
  f.field("positiveKeys", &Control::positiveKeys);
  f.field("negativeKeys", &Control::negativeKeys);
  f.field("gravity", &Control::gravity);
  f.field("acceleration", &Control::acceleration);
  f.field("axisSensitivity", &Control::axisSensitivity);
  f.field("deadZone", &Control::deadZone);
  f.field("inverted", &Control::inverted);
  f.field("active", &Control::active);
  f.field("disabledDirection", &Control::disabledDirection);
  f.field("axisFireFrame", &Control::axisFireFrame);
  f.field("axisReset", &Control::axisReset);
  f.field("lastAxisTime", &Control::lastAxisTime);
  f.field("lastAxisValue", &Control::lastAxisValue);
}

void CustomInput::Set::describe(StructFields<Set>& f) {
  f.field("inspectorOpen", &Set::inspectorOpen);
  f.field("name", &Set::name);
  f.field("nameLocked", &Set::nameLocked);
  f.field("controls", &Set::controls);
}

void CustomInput::reflect(TypeBuilder<CustomInput>& t) {
  t.field("controlSets", &CustomInput::controlSets);
  t.field("knownAxes", &CustomInput::knownAxes);
  t.field("bindingsFile", &CustomInput::bindingsFile);
}

namespace {

// Files of bindings hold no references, so nothing is deferred.
struct PlainContext final : LoadContext {
  void deferRef(RefRequest) override {}
};

int signOf(float v) { return v < 0 ? -1 : 1; }  // the sign of 0 counts as +1

float moveTowards(float from, float to, float maxStep) {
  if (std::fabs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}

bool anyHeld(const std::vector<KeyCode>& keys) {
  for (const KeyCode& k : keys)
    if (Input::keyHeld(k.code)) return true;
  return false;
}

// Key states answer only while the control is on and not blocked upward.
bool keyStatesOpen(const Control& c) { return c.active && c.disabledDirection != 1; }

// `State` picks the question asked of each key: held, down or up. Only positive keys count here;
// negative keys and axes matter to the value queries alone.
template <bool (*State)(int)>
bool anyKey(const Control* c) {
  if (!c || !keyStatesOpen(*c)) return false;
  for (const KeyCode& k : c->positiveKeys)
    if (State(k.code)) return true;
  return false;
}

// Returns positions in `positiveKeys`, not key codes: with only the second key held the result is
// {1}.
template <bool (*State)(int)>
std::vector<int> whichKeys(const Control* c) {
  std::vector<int> out;
  if (!c || !keyStatesOpen(*c)) return out;
  for (size_t i = 0; i < c->positiveKeys.size(); ++i)
    if (State(c->positiveKeys[i].code)) out.push_back(static_cast<int>(i));
  return out;
}

// Once a run for each missing set or control.
struct Warned {
  std::set<std::string, std::less<>> keys;
};

void warnOnce(std::string_view set, std::string_view name) {
  std::string key = std::string(set) + "/" + std::string(name);
  if (!pitch::Run::current().get<Warned>().keys.insert(key).second) return;
  if (name.empty())
    log::warning("CustomInput: no control set \"{}\"; it reads as nothing pressed", set);
  else
    log::warning("CustomInput: no control \"{}\" in set \"{}\"; it reads as nothing pressed", name, set);
}

bool readJsonFile(const std::string& path, json& out) {
  std::string text, error;
  if (!readTextFile(path, text)) {
    log::warning("CustomInput: cannot read {}: {}", path, readErrorText(errno));
    return false;
  }
  if (!parseJsonText(text, out, error)) {
    log::warning("CustomInput: {}: {}; its bindings are not used", path, error);
    return false;
  }
  // Presence is tested before indexing because operator[] on a mutable json object inserts a
  // missing key. Once this returns true, callers can walk `controlSets` as an array.
  if (!out.is_object() || !out.contains("controlSets") || !out["controlSets"].is_array()) {
    log::warning("CustomInput: {}: expected {{ \"controlSets\": [...] }}; its bindings are not used", path);
    return false;
  }
  return true;
}

}  // namespace

std::map<std::string, CustomInput::Set*, std::less<>>& CustomInput::control() {
  static std::map<std::string, Set*, std::less<>> map;
  return map;
}

void CustomInput::reset() {
  single.reset();
  control().clear();
}

std::string CustomInput::playerBindingsPath() {
  const std::string store = Settings::filePath();
  if (store.empty()) return {};
  return (std::filesystem::path(store).parent_path() / "controls.json").string();
}

// ---- start-up ------------------------------------------------------------------------------

void CustomInput::start() {
  // A duplicate leaves before it touches the map, so the first instance's sets stay registered.
  if (CustomInput* other = single.get(); other && other != this) {
    log::info("{} is a CustomInput but {} is already the CustomInput", gameObject()->name, other->gameObject()->name);
    world().destroy(gameObject());
    return;
  }
  single = this;
  // Only the live instance's sets belong in the map; one left by an instance that is gone (a
  // previous run of the game in this process) would shadow these.
  control().clear();
  // Loading may replace the whole `controlSets` vector, and the player's changes must be matched
  // against the final sets. Registration comes last because it stores addresses of the elements,
  // which a later replacement would leave dangling.
  loadBindings();
  applyPlayerBindings();
  registerSets();
  world().keepAcrossLoads(gameObject());
}

void CustomInput::onDestroy() {
  // A duplicate removed by start() must not clear the live instance's registrations when it is
  // destroyed.
  if (single.get() != this) return;
  single.reset();
  control().clear();
}

void CustomInput::loadBindings() {
  if (bindingsFile.empty()) return;
  const std::string path = Resources::assetPath("config/" + bindingsFile + ".json");
  // Refuses a slash anywhere or a leading dot, so a name such as "../other" is not opened.
  if (bindingsFile.find('/') != std::string::npos || bindingsFile.find('.') == 0) {
    log::warning("CustomInput: \"{}\" is not a file name of assets/config/; the scene's sets are used", bindingsFile);
    return;
  }
  json j;
  if (!readJsonFile(path, j)) return;
  // Read into a local vector first: an error thrown halfway leaves `controlSets` untouched.
  std::vector<Set> sets;
  PlainContext ctx;
  try {
    FieldTraits<std::vector<Set>>::read(sets, j["controlSets"], ctx);
  } catch (const FieldError& e) {
    log::warning("CustomInput: {}: controlSets{}; the scene's sets are used", path, e.message);
    return;
  }
  controlSets = std::move(sets);
}

void CustomInput::applyPlayerBindings() {
  const std::string path = playerBindingsPath();
  std::error_code ec;
  // The error_code form of exists does not throw; a failed lookup counts as no file.
  if (path.empty() || !std::filesystem::exists(path, ec)) return;
  json j;
  if (!readJsonFile(path, j)) return;
  PlainContext ctx;
  for (const json& s : j["controlSets"]) {
    const std::string setName =
        s.is_object() && s.contains("name") && s["name"].is_string() ? s["name"].get<std::string>() : "";
    Set* set = nullptr;
    for (Set& x : controlSets)
      if (x.name == setName) set = &x;
    if (!set) {
      log::warning("CustomInput: {}: no control set \"{}\"; left out", path, setName);
      continue;
    }
    if (!s.contains("controls") || !s["controls"].is_array()) continue;
    for (const json& c : s["controls"]) {
      const std::string name =
          c.is_object() && c.contains("name") && c["name"].is_string() ? c["name"].get<std::string>() : "";
      Control* target = nullptr;
      for (Control& x : set->controls)
        if (x.name == name) target = &x;
      if (!target) {
        log::warning("CustomInput: {}: no control \"{}\" in set \"{}\"; left out", path, name, setName);
        continue;
      }
      // Field by field onto a copy, so a bad entry leaves the control as it was.
      Control changed = *target;
      try {
        readStruct(&changed, structFields<Control>(), c, ctx);
      } catch (const FieldError& e) {
        log::warning("CustomInput: {}: {}/{}: {}; this control keeps its bindings", path, setName, name, e.message);
        continue;
      }
      *target = std::move(changed);
    }
  }
  log::info("CustomInput: the player's bindings from {}", path);
}

// Fills both lookup levels, sets by name and controls by name. The first entry of a name wins; a
// later duplicate stays in `controlSets` but queries cannot reach it.
void CustomInput::registerSets() {
  auto& map = control();
  for (Set& s : controlSets) {
    s.dictionary.clear();
    for (Control& c : s.controls) {
      if (s.dictionary.contains(c.name)) {
        log::info("{} not added; a control of that name is already in the set \"{}\"", c.name, s.name);
        continue;
      }
      s.dictionary.emplace(c.name, &c);
    }
    if (map.contains(s.name)) {
      log::warning("{} control not added (a set of that name is already registered)", s.name);
      continue;
    }
    map.emplace(s.name, &s);
  }
}

// ---- the rules -----------------------------------------------------------------------------

float CustomInput::rawValue(Control& c) {
  if (!c.active) return 0;
  // Later sources override earlier ones: positive keys give 1, negative keys replace that with -1
  // even when both are held, and for the Axis type the last axis not at 0 replaces either.
  // `inverted` then flips whatever came out.
  float v = anyHeld(c.positiveKeys) ? 1.0f : 0.0f;
  if (anyHeld(c.negativeKeys)) v = -1;
  if (c.type == AxisType::Axis)
    for (const std::string& axis : c.axes)
      if (const float a = Input::getAxisRaw(axis); a != 0) v = a;
  if (c.inverted) v = -v;
  // Re-arms edgeValue once the control is at rest. This is decided before the direction block, so
  // a push in a blocked direction, though it reads as 0, does not count as a release.
  if (v == 0) c.axisReset = true;
  return signOf(v) == c.disabledDirection ? 0.0f : v;
}

// Moves the stored value toward the raw one by the time since the last read, so a second read at
// the same moment with unchanged input gives the same value. With the default rates, a key held
// for 0.1 seconds after a first read brings 0 to 0.4, and 0.1 seconds after its release the value
// is 0.2.
float CustomInput::smoothedValue(Control& c, float now) {
  if (!c.active) return 0;
  const float target = rawValue(c);
  // The first read only starts the clock: no time has passed, so the value stays where it was.
  if (c.lastAxisTime == 0) c.lastAxisTime = now;
  // Sizes are compared, not signs. Going from 1 to -1 starts with `gravity`, since both have size
  // 1, and continues with `acceleration` once the value has shrunk.
  const float rate = std::fabs(target) > std::fabs(c.lastAxisValue) ? c.acceleration : c.gravity;
  const float value = moveTowards(c.lastAxisValue, target, std::max(0.0f, now - c.lastAxisTime) * rate);
  c.lastAxisTime = now;
  c.lastAxisValue = value;
  // The dead zone hides small values from the caller but not from `lastAxisValue`; if the stored
  // value were zeroed too, short steps could never climb out of the zone.
  if (std::fabs(value) <= c.deadZone) return 0;
  return signOf(value) == c.disabledDirection ? 0.0f : value;
}

// Gives the sign of a press in the frame it is first seen, then 0 until the control has been read
// at rest. A key seen pressed in frame 10 and held gives 1 in frame 10 and 0 in frame 11. Its
// release must be noticed by some value query before the next press counts.
int CustomInput::edgeValue(Control& c, int frame) {
  if (!c.active) return 0;
  const float r = rawValue(c);
  // In the frame that fired, this branch is skipped, so further callers see the same edge instead
  // of the first one using it up.
  if (frame != c.axisFireFrame) {
    if (r == 0 || !c.axisReset) return 0;
    c.axisFireFrame = frame;
    c.axisReset = false;
  } else if (r == 0) {
    return 0;
  }
  const int sign = signOf(r);
  return sign == c.disabledDirection ? 0 : sign;
}

// ---- queries -------------------------------------------------------------------------------

Control* CustomInput::GetControl(std::string_view set, std::string_view name) {
  auto& map = control();
  auto s = map.find(set);
  if (s == map.end()) {
    warnOnce(set, {});
    return nullptr;
  }
  auto c = s->second->dictionary.find(name);
  if (c == s->second->dictionary.end()) {
    warnOnce(set, name);
    return nullptr;
  }
  // Points into the live instance's sets, so it must not be kept beyond that instance.
  return c->second;
}

float CustomInput::GetAxis(std::string_view set, std::string_view name) {
  Control* c = GetControl(set, name);
  return c ? smoothedValue(*c, Time::realtimeSinceStartup()) : 0.0f;
}
float CustomInput::GetAxisRaw(std::string_view set, std::string_view name) {
  Control* c = GetControl(set, name);
  return c ? rawValue(*c) : 0.0f;
}
int CustomInput::GetAxisEdge(std::string_view set, std::string_view name) {
  Control* c = GetControl(set, name);
  return c ? edgeValue(*c, Time::frameCount()) : 0;
}
bool CustomInput::GetKey(std::string_view set, std::string_view name) {
  return anyKey<&Input::keyHeld>(GetControl(set, name));
}
bool CustomInput::GetKeyDown(std::string_view set, std::string_view name) {
  return anyKey<&Input::keyDown>(GetControl(set, name));
}
bool CustomInput::GetKeyUp(std::string_view set, std::string_view name) {
  return anyKey<&Input::keyUp>(GetControl(set, name));
}
// One key that is not held is enough for false. An open control without positive keys gives true,
// as the loop finds nothing unheld.
bool CustomInput::AllKeys(std::string_view set, std::string_view name) {
  const Control* c = GetControl(set, name);
  if (!c || !keyStatesOpen(*c)) return false;
  for (const KeyCode& k : c->positiveKeys)
    if (!Input::keyHeld(k.code)) return false;
  return true;
}
std::vector<int> CustomInput::WhichKeys(std::string_view set, std::string_view name) {
  return whichKeys<&Input::keyHeld>(GetControl(set, name));
}
std::vector<int> CustomInput::WhichKeysDown(std::string_view set, std::string_view name) {
  return whichKeys<&Input::keyDown>(GetControl(set, name));
}
std::vector<int> CustomInput::WhichKeysUp(std::string_view set, std::string_view name) {
  return whichKeys<&Input::keyUp>(GetControl(set, name));
}

void CustomInput::EnableControl(std::string_view set, std::string_view name) {
  if (Control* c = GetControl(set, name)) {
    c->active = true;
    c->disabledDirection = 0;
  }
}

void CustomInput::DisableControl(std::string_view set, std::string_view name, int axisDirection) {
  Control* c = GetControl(set, name);
  if (!c) return;
  // Blocking a direction leaves `active` as it was, so an active control still reads the opposite
  // sign. A new direction replaces the one blocked before.
  if (axisDirection == 0)
    c->active = false;
  else
    c->disabledDirection = axisDirection;
}

void CustomInput::SetControlSetActive(std::string_view set, bool active) {
  auto& map = control();
  auto s = map.find(set);
  if (s == map.end()) return warnOnce(set, {});
  // Only `active` changes, so a direction blocked by DisableControl stays blocked when the set is
  // switched on again.
  for (Control& c : s->second->controls) c.active = active;
}

// `index` is a place in the current touch list. A listed touch that has just ended answers false.
bool CustomInput::Touching(int index) {
  if (index < 0 || index >= Input::touchCount()) return false;
  const TouchPhase p = Input::touches()[static_cast<size_t>(index)].phase;
  return p == TouchPhase::Began || p == TouchPhase::Moved || p == TouchPhase::Stationary;
}

bool CustomInput::Touched(int index) {
  return index >= 0 && index < Input::touchCount() &&
         Input::touches()[static_cast<size_t>(index)].phase == TouchPhase::Began;
}

Vec3 CustomInput::TouchPosition(int index) {
  // A missing touch reads as (0, 0, 0), which a real one could also report; Touching tells them
  // apart.
  if (index < 0 || index >= Input::touchCount()) return {};
  const Vec2 p = Input::touches()[static_cast<size_t>(index)].position;
  return {p.x, p.y, 0};
}

// ---- links ---------------------------------------------------------------------------------

namespace {
// `single` is set only once start() has run, so before that the current world is searched instead.
const CustomInput* liveInput() {
  if (CustomInput* s = CustomInput::single.get()) return s;
  World* w = World::current();
  return w ? w->findObjectOfType<CustomInput>() : nullptr;
}
}  // namespace

std::vector<std::string> ControlLink::SetNames() {
  std::vector<std::string> out;
  if (const CustomInput* in = liveInput())
    for (const CustomInput::Set& s : in->controlSets) out.push_back(s.name);
  return out;
}

std::vector<std::string> ControlLink::ControlNames() const {
  std::vector<std::string> out;
  const CustomInput* in = set.empty() ? nullptr : liveInput();
  if (!in) return out;
  // Reads `controlSets` and not the registered map, so names are available before start() and an
  // unknown set logs nothing.
  for (const CustomInput::Set& s : in->controlSets)
    if (s.name == set)
      for (const Control& c : s.controls) out.push_back(c.name);
  return out;
}

}  // namespace kit
