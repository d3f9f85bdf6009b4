/*
 * Turns queued device events into a picture of touches, keys, controllers and virtual buttons that
 * holds still for one frame, and answers queries from it. At the start of a frame the system ages
 * what the last frame left, replays held-back events and then new ones through apply, and finally
 * derives virtual buttons and axes from the resulting key and stick values. An event that would
 * hide a press or a release inside a single frame is carried to the next one. The shared data sits
 * in one State owned by the current Run. Virtual buttons and axes come from a JSON settings file,
 * read on first need.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/Screen.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputQueue.h"
#include "engine/input/Keys.h"
#include "engine/services/Resources.h"

namespace pitch {

namespace {
using input::detail::Event;
using json = nlohmann::json;

// The is_transparent mark, together with std::equal_to<>, lets a map keyed by std::string be
// searched with a string_view without building a temporary string for each query.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

// Timing that goes with the Touch at the same index. The two vectors must be pushed to and erased
// from together.
struct TouchTrack {
  double began = 0;
  // Time of the last change of position, or of the press while the finger has not moved.
  double lastMove = 0;
  double moveBase = 0;  // lastMove as it was when this frame began
  bool beganThisFrame = false;
  bool endedThisFrame = false;
};

// A short touch that has ended, remembered so that a new touch close by and soon after can carry
// on its tap count.
struct RecentTap {
  Vec2 position;
  double endTime;
  int count;
};

struct VirtualButton {
  std::vector<int> keys;
  bool held = false, down = false, up = false;
};

struct VirtualAxis {
  std::vector<int> positive, negative;
  int controllerAxis = -1;
  // Gravity and sensitivity are in units per second: at 3, a key takes a third of a second to
  // bring the value from 0 to 1, or back after release. The dead zone applies to the controller
  // only.
  float gravity = 3, sensitivity = 3, dead = 0.001f;
  bool snap = true, invert = false;
  bool controllerInvert = false;  // controllers report stick y down-positive
  float value = 0;                // smoothed key value
  float keyTarget = 0;            // -1, 0, 1
  float controller = 0;           // after the dead zone
};

struct State {
  std::vector<Touch> touches;
  std::vector<TouchTrack> tracks;  // parallel to touches
  // Flags indexed by key code. Held lasts as long as the press, while down and up last one frame.
  std::vector<uint8_t> held, down, up;
  std::vector<int> changedKeys;  // codes whose down/up flag is set this frame
  // Must equal the number of set flags in held, since anyKey reads this instead of scanning.
  int heldCount = 0;
  bool keyWentDown = false;
  float scroll = 0;  // wheel notches this frame
  float axes[keys::kControllerAxes] = {};
  // Carry holds the events waiting for the next frame, and scratch the list being replayed.
  // Swapping them reuses their storage.
  std::vector<Event> carry, scratch;
  // Fingers and keys that already have an event waiting, so that their later events queue up
  // behind it.
  std::vector<int> blockedFingers, blockedKeys;
  bool padsBlocked = false;  // a controller's removal waits for the next frame, and its events after it
  std::vector<int> pads;     // connected controllers, by the backend's id, in the order they came
  bool padAdded = false, padRemoved = false;  // this frame
  std::vector<RecentTap> taps;
  // Last known position of finger 0, which still answers mousePosition when that finger is not
  // touching.
  Vec2 mouse;
  double now = 0;

  // Set even when loading fails, so a missing file is tried and reported once instead of every
  // frame.
  bool configLoaded = false;
  NameMap<VirtualButton> buttons;
  NameMap<VirtualAxis> axes2;
  std::unordered_set<std::string, NameHash, std::equal_to<>> warned;

  State() { sizeKeys(); }
  void sizeKeys() {
    const size_t n = static_cast<size_t>(keys::count());
    held.assign(n, 0);
    down.assign(n, 0);
    up.assign(n, 0);
  }
};

State freshState() {
  // Room for every finger a phone reports, so that a new touch mid-match allocates nothing.
  State s;
  s.touches.reserve(16);
  s.tracks.reserve(16);
  s.taps.reserve(16);
  s.carry.reserve(64);
  s.scratch.reserve(64);
  s.changedKeys.reserve(32);
  s.blockedFingers.reserve(16);
  s.blockedKeys.reserve(16);
  s.pads.reserve(8);
  return s;
}

// What the player is pressing belongs to the run.
struct RunState {
  State state = freshState();
};

// Looks up the state of the current Run on each call, so a reference taken from it should not be
// kept for later frames.
State& st() { return Run::current().get<RunState>().state; }

// Remembers the kind and the name together, so a key and a button with the same name each get
// their own warning.
void warnOnce(std::string_view kind, std::string_view name, const char* what) {
  State& s = st();
  std::string key = std::string(kind) + ":" + std::string(name);
  if (s.warned.contains(key)) return;
  s.warned.insert(key);
  log::warning("input: {} \"{}\" {}", std::string(kind), name, what);
}

int findTouch(int finger) {
  const auto& t = st().touches;
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i].fingerId == finger) return static_cast<int>(i);
  return -1;
}

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Gives the tap count for a touch starting at p. A first tap is stored with count 1, so a touch
// within the radius and the interval gets 2, and a touch with no match gets 1. The search runs
// from the newest tap, and the small margin on the time absorbs rounding.
int tapCountAt(Vec2 p) {
  State& s = st();
  const float r = Input::tapRadius();
  for (size_t i = s.taps.size(); i-- > 0;) {
    if (Vec2::distance(s.taps[i].position, p) <= r && s.now - s.taps[i].endTime <= Input::kTapInterval + 1e-6) {
      const int n = s.taps[i].count + 1;
      // A matched tap is used up, so two fingers landing together cannot both continue it.
      s.taps.erase(s.taps.begin() + static_cast<std::ptrdiff_t>(i));
      return n;
    }
  }
  return 1;
}

void moveTouch(size_t i, Vec2 p) {
  State& s = st();
  Touch& t = s.touches[i];
  const Vec2 d = p - t.position;
  // An event that repeats the position leaves the touch Stationary.
  if (d.x == 0 && d.y == 0) return;
  // Several moves may arrive in one frame, so the delta adds up to the whole distance travelled in
  // it.
  t.deltaPosition += d;
  t.position = p;
  // A touch that begins and moves in the same frame still reports Began, or the press would go
  // unseen.
  if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
  // Measured from the last move before this frame. Using lastMove would give 0 for the second move
  // of a frame, because the time is the same for all of a frame's events.
  t.deltaTime = static_cast<float>(s.now - s.tracks[i].moveBase);
  s.tracks[i].lastMove = s.now;
}

// Applies one event, or returns false when it must wait for the next frame: a finger that began
// this frame cannot also end in it, and a key pressed this frame cannot also be released in it.
// Once one event of a finger or key waits, all later ones of it wait too, keeping their order.
bool apply(const Event& e) {
  State& s = st();
  switch (e.kind) {
    case Event::Kind::TouchDown:
    case Event::Kind::TouchMove:
    case Event::Kind::TouchUp:
    case Event::Kind::TouchCancel: {
      if (contains(s.blockedFingers, e.id)) return false;
      // Finger 0 doubles as the mouse. This runs before the touch lookup so that hovering, which
      // has no touch, still moves the pointer.
      if (e.id == 0 && e.kind != Event::Kind::TouchCancel) s.mouse = e.position;
      const int idx = findTouch(e.id);
      if (idx < 0) {
        if (e.kind != Event::Kind::TouchDown) return true;  // hover or a stray release
        s.touches.push_back({e.id, e.position, {}, 0, TouchPhase::Began, tapCountAt(e.position)});
        s.tracks.push_back({s.now, s.now, s.now, true, false});
        return true;
      }
      const size_t i = static_cast<size_t>(idx);
      TouchTrack& tr = s.tracks[i];
      if (tr.endedThisFrame) {
        // A new press of a finger that lifted this frame starts next frame; a second lift is noise.
        return !(e.kind == Event::Kind::TouchDown || e.kind == Event::Kind::TouchMove);
      }
      if (e.kind == Event::Kind::TouchDown || e.kind == Event::Kind::TouchMove) {
        // A press of a finger that is already down is treated as a move.
        moveTouch(i, e.position);
        return true;
      }
      if (tr.beganThisFrame) return false;
      // The lift position is applied first, so the final delta and the stored tap include it; the
      // phase set by the move is then overwritten.
      if (e.kind == Event::Kind::TouchUp) moveTouch(i, e.position);
      Touch& t = s.touches[i];
      t.phase = e.kind == Event::Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      tr.endedThisFrame = true;
      // Only a short press that ended normally counts as a tap; a cancelled touch does not.
      if (e.kind == Event::Kind::TouchUp && s.now - tr.began <= Input::kTapInterval + 1e-6)
        s.taps.push_back({t.position, s.now, t.tapCount});
      return true;
    }
    case Event::Kind::Key: {
      // Controller buttons are also held behind a waiting controller event, so a press made after
      // a removal is not applied before it.
      if (contains(s.blockedKeys, e.id) || (s.padsBlocked && keys::controllerButtonOf(e.id) >= 0)) return false;
      const size_t c = static_cast<size_t>(e.id);
      if (e.down) {
        if (s.held[c]) return true;  // auto-repeat
        // Released earlier in this frame, so the new press waits. With press, release and press in
        // one batch, the first press shows in this frame, the release in the next and the second
        // press in the one after.
        if (s.up[c]) return false;
        s.held[c] = 1;
        s.down[c] = 1;
        ++s.heldCount;
        s.keyWentDown = true;
      } else {
        if (!s.held[c]) return true;
        if (s.down[c]) return false;
        s.held[c] = 0;
        s.up[c] = 1;
        --s.heldCount;
      }
      // The next frame clears down and up only for the codes listed here, so code that sets either
      // flag must add its code.
      s.changedKeys.push_back(e.id);
      return true;
    }
    case Event::Kind::Axis:
      if (s.padsBlocked) return false;
      s.axes[e.id] = e.value;
      return true;
    case Event::Kind::PadAdded:
      if (s.padsBlocked) return false;
      if (!contains(s.pads, e.id)) s.pads.push_back(e.id);
      s.padAdded = true;
      return true;
    case Event::Kind::PadRemoved: {
      if (s.padsBlocked) return false;
      // A button pressed this frame is down for this frame; the release comes with the next.
      for (int b = 0; b < keys::kControllerButtons; ++b)
        if (s.down[static_cast<size_t>(keys::controllerButton(b))]) return false;
      std::erase(s.pads, e.id);
      s.padRemoved = true;
      // Buttons and axes are kept for all controllers together, so removing one releases every
      // held controller button and centres every axis. Without this a button held at that moment
      // would stay held, as its release may not arrive.
      for (int b = 0; b < keys::kControllerButtons; ++b) {
        const int c = keys::controllerButton(b);
        const size_t i = static_cast<size_t>(c);
        if (!s.held[i]) continue;
        s.held[i] = 0;
        s.up[i] = 1;
        --s.heldCount;
        s.changedKeys.push_back(c);
      }
      for (float& a : s.axes) a = 0;
      return true;
    }
    case Event::Kind::Scroll:
      // Notches add up, so several wheel events in one frame are not lost.
      s.scroll += e.value;
      return true;
  }
  return true;
}

// True when at least one of the codes is held; an empty list gives false.
bool anyHeld(const std::vector<int>& codes) {
  const State& s = st();
  for (int c : codes)
    if (s.held[static_cast<size_t>(c)]) return true;
  return false;
}

// Must run once a frame, after the events are applied: the button edges come from comparing with
// the held value of the previous run.
void updateVirtual(float dt) {
  State& s = st();
  for (auto& [name, b] : s.buttons) {
    const bool was = b.held;
    b.held = anyHeld(b.keys);
    // With two keys on one button, pressing the second while the first is held gives no new down,
    // and up comes only when both are released.
    b.down = b.held && !was;
    b.up = !b.held && was;
  }
  for (auto& [name, a] : s.axes2) {
    // Opposite keys held together cancel out to 0.
    float target = (anyHeld(a.positive) ? 1.0f : 0.0f) - (anyHeld(a.negative) ? 1.0f : 0.0f);
    float c = a.controllerAxis >= 0 ? s.axes[a.controllerAxis] : 0.0f;
    if (std::fabs(c) < a.dead) c = 0;
    if (a.controllerInvert) c = -c;
    // Inverted before smoothing, so the snap test and the stored value both work in the final
    // direction.
    if (a.invert) {
      target = -target;
      c = -c;
    }
    // Snap drops the old direction at once. With value 0.6, target -1, sensitivity 3 and a step of
    // 0.02 s, the value goes to 0 and then -0.06; without snap it would still be 0.54.
    if (a.snap && target != 0 && a.value * target < 0) a.value = 0;
    a.value = math::moveTowards(a.value, target, (target != 0 ? a.sensitivity : a.gravity) * dt);
    a.keyTarget = target;
    a.controller = c;
  }
}

void ensureConfig() {
  if (!st().configLoaded) Input::loadConfig(Input::defaultConfigPath());
}

// Returns null, after one warning, for an unknown name. The pointer goes stale when the settings
// are loaded again.
const VirtualButton* findButton(std::string_view name) {
  ensureConfig();
  const State& s = st();
  auto it = s.buttons.find(name);
  if (it != s.buttons.end()) return &it->second;
  warnOnce("button", name, "is not in the input settings; it reads as not pressed");
  return nullptr;
}

const VirtualAxis* findAxis(std::string_view name) {
  ensureConfig();
  const State& s = st();
  auto it = s.axes2.find(name);
  if (it != s.axes2.end()) return &it->second;
  warnOnce("axis", name, "is not in the input settings; it reads as 0");
  return nullptr;
}

// May return kNone, which callers must test before using the code as an index.
int keyFor(std::string_view name) {
  const int c = keys::code(name);
  if (c == keys::kNone) warnOnce("key", name, "is not a key name; it reads as not pressed");
  return c;
}

// Reads a list of key names (or a single name) for one entry, leaving out names that are not keys.
std::vector<int> readKeys(const json& j, std::string_view source, const std::string& entry) {
  std::vector<int> out;
  std::vector<std::string> names;
  // A value that is neither a string nor an array gives an empty list, and array items that are
  // not strings are skipped without a warning.
  if (j.is_string()) names.push_back(j.get<std::string>());
  if (j.is_array())
    for (const json& k : j)
      if (k.is_string()) names.push_back(k.get<std::string>());
  for (const std::string& n : names) {
    const int c = keys::code(n);
    if (c != keys::kNone) {
      out.push_back(c);
    } else if (keys::isMouseName(n)) {
      log::warning("{}: {}: \"{}\" ignored: touches and the mouse cannot drive virtual buttons or axes", source, entry,
                   n);
    } else {
      log::warning("{}: {}: unknown key \"{}\" ignored", source, entry, n);
    }
  }
  return out;
}

// A missing key, or a value jsonFloat does not accept, gives the fallback.
float number(const json& o, const char* key, float fallback) {
  auto it = o.find(key);
  float v = fallback;
  return it != o.end() && jsonFloat(*it, v) ? v : fallback;
}
// Only a real JSON true or false counts; 1 or "true" gives the fallback.
bool flag(const json& o, const char* key, bool fallback) {
  auto it = o.find(key);
  return it != o.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
}  // namespace

namespace input::detail {
// Also forgets the loaded settings and the warnings already given, so the next use reads the
// default settings file again.
void resetState() {
  State& s = st();
  s = freshState();
}
}  // namespace input::detail

// A quarter of an inch, but at least 16 pixels: 160 dpi gives 40, and below 64 dpi the minimum
// takes over.
float Input::tapRadius() { return std::max(16.0f, 0.25f * Screen::dpi()); }

int Input::touchCount() { return static_cast<int>(st().touches.size()); }
// An index out of range gives a default Touch.
Touch Input::touch(int i) {
  const auto& t = st().touches;
  return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<size_t>(i)] : Touch{};
}
// This is the live list: the next beginFrame changes and erases its entries, so copy what must
// last longer.
const std::vector<Touch>& Input::touches() { return st().touches; }

bool Input::getKey(std::string_view key) {
  const int c = keyFor(key);
  return c != keys::kNone && st().held[static_cast<size_t>(c)];
}
bool Input::getKeyDown(std::string_view key) {
  const int c = keyFor(key);
  return c != keys::kNone && st().down[static_cast<size_t>(c)];
}
bool Input::getKeyUp(std::string_view key) {
  const int c = keyFor(key);
  return c != keys::kNone && st().up[static_cast<size_t>(c)];
}

namespace {
// A code outside the table, including a negative one, reads as not set.
bool flagOf(const std::vector<uint8_t>& flags, int code) {
  return code >= 0 && static_cast<size_t>(code) < flags.size() && flags[static_cast<size_t>(code)];
}
}  // namespace
bool Input::keyHeld(int code) { return flagOf(st().held, code); }
bool Input::keyDown(int code) { return flagOf(st().down, code); }
bool Input::keyUp(int code) { return flagOf(st().up, code); }

// A touch that ended this frame is still in the list for its last phase, so it has to be left out
// here.
bool Input::anyKey() {
  const State& s = st();
  if (s.heldCount > 0) return true;
  for (const Touch& t : s.touches)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return true;
  return false;
}

float Input::mouseScrollDelta() { return st().scroll; }

bool Input::anyKeyDown() {
  const State& s = st();
  if (s.keyWentDown) return true;
  for (const Touch& t : s.touches)
    if (t.phase == TouchPhase::Began) return true;
  return false;
}

bool Input::touchScreenInUse() { return input::lastDevice() == input::Device::TouchScreen; }

// Prefers the touch of finger 0, and falls back to the last stored position when there is none.
Vec2 Input::mousePosition() {
  const int i = findTouch(0);
  return i >= 0 ? st().touches[static_cast<size_t>(i)].position : st().mouse;
}
// Only button 0 exists here, and it stands for finger 0; other buttons read as not pressed.
bool Input::getMouseButton(int button) {
  const int i = button == 0 ? findTouch(0) : -1;
  if (i < 0) return false;
  const TouchPhase p = st().touches[static_cast<size_t>(i)].phase;
  return p != TouchPhase::Ended && p != TouchPhase::Canceled;
}
bool Input::getMouseButtonDown(int button) {
  const int i = button == 0 ? findTouch(0) : -1;
  return i >= 0 && st().touches[static_cast<size_t>(i)].phase == TouchPhase::Began;
}
// Works because an ended touch stays listed until the next beginFrame removes it.
bool Input::getMouseButtonUp(int button) {
  const int i = button == 0 ? findTouch(0) : -1;
  if (i < 0) return false;
  const TouchPhase p = st().touches[static_cast<size_t>(i)].phase;
  return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

int Input::controllerCount() { return static_cast<int>(st().pads.size()); }
bool Input::controllerAdded() { return st().padAdded; }
bool Input::controllerRemoved() { return st().padRemoved; }

float Input::controllerAxis(int axis) { return axis >= 0 && axis < keys::kControllerAxes ? st().axes[axis] : 0.0f; }

bool Input::getButton(std::string_view name) {
  const VirtualButton* b = findButton(name);
  return b && b->held;
}
bool Input::getButtonDown(std::string_view name) {
  const VirtualButton* b = findButton(name);
  return b && b->down;
}
bool Input::getButtonUp(std::string_view name) {
  const VirtualButton* b = findButton(name);
  return b && b->up;
}

float Input::getAxis(std::string_view name) {
  const VirtualAxis* a = findAxis(name);
  if (!a) return 0;
  return std::fabs(a->value) >= std::fabs(a->controller) ? a->value : a->controller;
}
// Skips the smoothing. Keys win whenever they have a direction, even over a stronger stick, which
// arrives here with its dead zone already applied.
float Input::getAxisRaw(std::string_view name) {
  const VirtualAxis* a = findAxis(name);
  if (!a) return 0;
  return a->keyTarget != 0 ? a->keyTarget : a->controller;
}

// Asks without the warning that getButton gives for an unknown name.
bool Input::hasButton(std::string_view name) {
  ensureConfig();
  return st().buttons.contains(name);
}
bool Input::hasAxis(std::string_view name) {
  ensureConfig();
  return st().axes2.contains(name);
}

// Returns -1 both for an unknown name and for an axis with no controller axis set.
int Input::controllerAxisOf(std::string_view name) {
  ensureConfig();
  auto it = st().axes2.find(name);
  return it == st().axes2.end() ? -1 : it->second.controllerAxis;
}

// Lets the settings be read ahead of time, so the file access does not fall on the first query or
// frame.
void Input::prepareConfig() { ensureConfig(); }

std::string Input::defaultConfigPath() { return Resources::assetPath("config/input.json"); }

// Replaces the current settings. When the file cannot be read they end up empty rather than
// keeping their old values.
bool Input::loadConfig(const std::string& path) {
  std::string text;
  if (!readTextFile(path, text)) {
    State& s = st();
    s.configLoaded = true;
    s.buttons.clear();
    s.axes2.clear();
    log::warning("input: cannot read the input settings {} ({}); no virtual buttons or axes", path,
                 readErrorText(errno));
    return false;
  }
  return loadConfigText(text, path);
}

// Old entries are cleared before parsing, so bad text leaves no virtual buttons or axes. The
// source is only used to label warnings.
bool Input::loadConfigText(std::string_view text, std::string_view source) {
  State& s = st();
  s.configLoaded = true;
  s.buttons.clear();
  s.axes2.clear();
  json root;
  std::string error;
  if (!parseJsonText(text, root, error, {.comments = false})) {
    log::warning("{}: not valid JSON ({}); no virtual buttons or axes", source, error);
    return false;
  }
  if (!root.is_object()) {
    log::warning("{}: expected an object with \"buttons\" and \"axes\"", source);
    return false;
  }
  if (auto it = root.find("buttons"); it != root.end() && it->is_object()) {
    for (auto b = it->begin(); b != it->end(); ++b) {
      // An entry may be an object with a "keys" member, or the key name or list itself.
      const json& keysJson = b->is_object() && b->contains("keys") ? (*b)["keys"] : *b;
      s.buttons[b.key()].keys = readKeys(keysJson, source, "button \"" + b.key() + "\"");
    }
  }
  if (auto it = root.find("axes"); it != root.end() && it->is_object()) {
    for (auto a = it->begin(); a != it->end(); ++a) {
      if (!a->is_object()) {
        log::warning("{}: axis \"{}\": expected an object", source, a.key());
        continue;
      }
      const std::string entry = "axis \"" + a.key() + "\"";
      // Creates the axis with its default values, which then serve as the fallbacks for fields the
      // entry leaves out.
      VirtualAxis& v = s.axes2[a.key()];
      if (a->contains("positive")) v.positive = readKeys((*a)["positive"], source, entry);
      if (a->contains("negative")) v.negative = readKeys((*a)["negative"], source, entry);
      const float ca = number(*a, "controllerAxis", -1);
      // The fraction is cut off, so 1.5 selects axis 1; a number outside the range means no
      // controller axis.
      v.controllerAxis = ca >= 0 && ca < keys::kControllerAxes ? static_cast<int>(ca) : -1;
      v.gravity = number(*a, "gravity", v.gravity);
      v.sensitivity = number(*a, "sensitivity", v.sensitivity);
      v.dead = number(*a, "dead", v.dead);
      v.snap = flag(*a, "snap", v.snap);
      v.invert = flag(*a, "invert", v.invert);
      v.controllerInvert = flag(*a, "controllerInvert", v.controllerInvert);
    }
  }
  return true;
}

// ---- the per-frame snapshot ----------------------------------------------------------------

InputSystem::InputSystem() = default;
InputSystem::~InputSystem() = default;

// Builds the frame's snapshot. The order matters: one-frame marks are cleared before events set
// new ones, and virtual buttons are worked out last, from the final key state.
void InputSystem::beginFrame(World& world) {
  State& s = st();
  const Clock& k = world.clock();
  // Unscaled time keeps tap timing independent of the game's time scale.
  s.now = k.unscaledTime;

  // Touches that ended were kept for one full frame so it could see the phase, and go now. The
  // index stays put after an erase because the next touch moves into that place.
  for (size_t i = 0; i < s.touches.size();) {
    const TouchPhase p = s.touches[i].phase;
    if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
      s.touches.erase(s.touches.begin() + static_cast<std::ptrdiff_t>(i));
      s.tracks.erase(s.tracks.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Surviving touches start as Stationary with no delta; a move event later in this frame
    // changes that.
    s.touches[i].phase = TouchPhase::Stationary;
    s.touches[i].deltaPosition = {};
    s.tracks[i].beganThisFrame = false;
    s.tracks[i].moveBase = s.tracks[i].lastMove;
    ++i;
  }
  // Clears just the codes that changed instead of the whole tables. Held is left alone, as it
  // lasts until the release.
  for (int c : s.changedKeys) s.down[static_cast<size_t>(c)] = s.up[static_cast<size_t>(c)] = 0;
  s.changedKeys.clear();
  s.keyWentDown = false;
  s.padAdded = s.padRemoved = false;
  s.scroll = 0;
  std::erase_if(s.taps, [&](const RecentTap& t) { return s.now - t.endTime > Input::kTapInterval + 1e-6; });

  // Events held back last frame go first, then this frame's, each in the order pushed.
  s.scratch.swap(s.carry);
  s.carry.clear();
  auto& q = input::detail::queue();
  s.scratch.insert(s.scratch.end(), q.begin(), q.end());
  q.clear();
  // The blocks start empty each frame, so an event held back last time gets a new try; they fill
  // again as events are refused below.
  s.blockedFingers.clear();
  s.blockedKeys.clear();
  s.padsBlocked = false;
  for (const Event& e : s.scratch) {
    if (apply(e)) continue;
    s.carry.push_back(e);
    // A waiting controller or axis event holds back the later controller events, while a key or a
    // finger holds back only its own. Scroll is always applied, so what reaches the last branch is
    // a touch.
    if (e.kind == Event::Kind::PadAdded || e.kind == Event::Kind::PadRemoved || e.kind == Event::Kind::Axis)
      s.padsBlocked = true;
    else if (e.kind == Event::Kind::Key)
      s.blockedKeys.push_back(e.id);
    else
      s.blockedFingers.push_back(e.id);
  }
  s.scratch.clear();

  // The settings must be present before the update, or the first frame would have no virtual
  // buttons to work out.
  ensureConfig();
  // Unscaled time lets axes keep moving while the game's time is slowed or stopped.
  updateVirtual(k.unscaledDeltaTime);
}

}  // namespace pitch
