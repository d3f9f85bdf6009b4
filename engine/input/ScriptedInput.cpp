#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Keys.h"

namespace pitch {

namespace {
using json = nlohmann::json;

struct ScriptError {
  std::string message;
};

[[noreturn]] void fail(const std::string& m) { throw ScriptError{m}; }

int integer(const json& e, const char* key, int fallback) {
  auto it = e.find(key);
  if (it == e.end()) return fallback;
  if (!it->is_number_integer()) fail(std::string("\"") + key + "\" must be a whole number");
  return it->get<int>();
}

bool readVec(const json& e, const char* key, Vec2& out) {
  auto it = e.find(key);
  if (it == e.end()) return false;
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    fail(std::string("\"") + key + "\" must be [x, y]");
  out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  return true;
}

// The start position of a touch event: "pos" in pixels or "at" in screen fractions.
bool readPosition(const json& e, ScriptedInput::Step& s, bool required) {
  const bool px = readVec(e, "pos", s.position);
  Vec2 f;
  const bool fr = readVec(e, "at", f);
  if (px && fr) fail("give either \"pos\" or \"at\", not both");
  if (fr) s.position = f;
  s.fraction = fr;
  s.hasPosition = px || fr;
  if (required && !s.hasPosition) fail("needs a position: \"pos\": [x, y] in pixels or \"at\": [fx, fy]");
  return s.hasPosition;
}

std::string keyName(const json& e) {
  auto it = e.find("key");
  if (it == e.end() || !it->is_string()) fail("needs \"key\": a key name");
  const std::string k = it->get<std::string>();
  if (keys::code(k) == keys::kNone) fail("\"" + k + "\" is not a key name");
  return k;
}

bool downFlag(const json& e) {
  auto it = e.find("down");
  if (it == e.end() || !it->is_boolean()) fail("needs \"down\": true or false");
  return it->get<bool>();
}
}  // namespace

bool ScriptedInput::loadFile(const std::string& path) {
  std::string text;
  if (!readTextFile(path, text)) {
    log::error("scripted input: cannot read {}", path);
    return false;
  }
  return loadText(text, path);
}

bool ScriptedInput::loadText(std::string_view text, std::string_view source) {
  const std::string src(source);
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    log::error("{}: not valid JSON: {}", src, e.what());
    return false;
  }
  const json* list = &root;
  if (root.is_object()) {
    auto it = root.find("events");
    if (it == root.end()) {
      log::error("{}: expected an \"events\" list", src);
      return false;
    }
    list = &*it;
  }
  if (!list->is_array()) {
    log::error("{}: \"events\" must be a list", src);
    return false;
  }

  std::vector<Action> actions;
  size_t index = 0;
  try {
    for (; index < list->size(); ++index) {
      const json& e = (*list)[index];
      if (!e.is_object()) fail("expected an object");
      Action a;
      const bool hasFrame = e.contains("frame"), hasTime = e.contains("time");
      if (hasFrame == hasTime) fail("give exactly one of \"frame\" and \"time\"");
      if (hasFrame) {
        a.frame = integer(e, "frame", 0);
        if (a.frame < 0) fail("\"frame\" must not be negative");
      } else {
        if (!e["time"].is_number() || e["time"].get<double>() < 0) fail("\"time\" must be seconds, not negative");
        a.byTime = true;
        a.time = e["time"].get<double>();
      }
      auto it = e.find("type");
      if (it == e.end() || !it->is_string()) fail("needs \"type\"");
      const std::string type = it->get<std::string>();
      Step s;
      s.id = integer(e, "finger", 0);
      using K = Step::Kind;
      if (type == "down" || type == "move") {
        s.kind = type == "down" ? K::Down : K::Move;
        readPosition(e, s, true);
        a.steps.push_back({0, s});
      } else if (type == "up") {
        s.kind = K::Up;
        readPosition(e, s, false);
        a.steps.push_back({0, s});
      } else if (type == "cancel") {
        s.kind = K::Cancel;
        a.steps.push_back({0, s});
      } else if (type == "tap") {
        const int frames = integer(e, "frames", 1);
        if (frames < 1) fail("\"frames\" must be at least 1");
        s.kind = K::Down;
        readPosition(e, s, true);
        a.steps.push_back({0, s});
        s.kind = K::Up;
        a.steps.push_back({frames, s});
      } else if (type == "drag") {
        const int frames = integer(e, "frames", 10), hold = integer(e, "hold", 0);
        if (frames < 1 || hold < 0) fail("\"frames\" must be at least 1 and \"hold\" not negative");
        s.kind = K::Down;
        readPosition(e, s, true);
        Vec2 to;
        const bool px = readVec(e, "to", to);
        Vec2 toFraction;
        const bool fr = readVec(e, "toAt", toFraction);
        if (px == fr) fail("needs exactly one of \"to\" (pixels) and \"toAt\" (fractions)");
        if (fr != s.fraction) fail("start and end of a drag must use the same units");
        if (fr) to = toFraction;
        const Vec2 from = s.position;
        a.steps.push_back({0, s});
        for (int i = 1; i <= frames; ++i) {
          s.kind = K::Move;
          s.position = Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
          a.steps.push_back({i, s});
        }
        s.kind = K::Up;
        s.position = to;
        a.steps.push_back({frames + hold + 1, s});
      } else if (type == "key") {
        s.kind = K::Key;
        s.key = keyName(e);
        s.down = downFlag(e);
        a.steps.push_back({0, s});
      } else if (type == "press") {
        const int frames = integer(e, "frames", 1);
        if (frames < 1) fail("\"frames\" must be at least 1");
        s.kind = K::Key;
        s.key = keyName(e);
        s.down = true;
        a.steps.push_back({0, s});
        s.down = false;
        a.steps.push_back({frames, s});
      } else if (type == "button") {
        s.kind = K::Button;
        s.id = integer(e, "button", -1);
        if (s.id < 0 || s.id >= keys::kControllerButtons) fail("needs \"button\": 0..19");
        s.down = downFlag(e);
        a.steps.push_back({0, s});
      } else if (type == "axis") {
        s.kind = K::Axis;
        s.id = integer(e, "axis", -1);
        if (s.id < 0 || s.id >= keys::kControllerAxes) fail("needs \"axis\": 0..7");
        if (!e.contains("value") || !e["value"].is_number()) fail("needs \"value\": -1..1");
        s.value = e["value"].get<float>();
        a.steps.push_back({0, s});
      } else {
        fail("unknown type \"" + type + "\"");
      }
      actions.push_back(std::move(a));
    }
  } catch (const ScriptError& err) {
    log::error("{}: events[{}]: {}", src, index, err.message);
    return false;
  }

  actions_ = std::move(actions);
  unfired_ = actions_.size();
  steps_.clear();
  started_ = false;
  frame_ = 0;
  lastPosition_.clear();
  return true;
}

void ScriptedInput::push(const Step& s) {
  Vec2 p = s.position;
  if (s.fraction) p = {p.x * static_cast<float>(Screen::width()), p.y * static_cast<float>(Screen::height())};
  auto last = std::find_if(lastPosition_.begin(), lastPosition_.end(), [&](auto& e) { return e.first == s.id; });
  using K = Step::Kind;
  if (s.kind == K::Down || s.kind == K::Move || s.kind == K::Up) {
    if (!s.hasPosition) p = last != lastPosition_.end() ? last->second : Vec2{};
    if (last != lastPosition_.end())
      last->second = p;
    else
      lastPosition_.push_back({s.id, p});
  }
  switch (s.kind) {
    case K::Down:
      input::pushTouchDown(s.id, p);
      break;
    case K::Move:
      input::pushTouchMove(s.id, p);
      break;
    case K::Up:
      input::pushTouchUp(s.id, p);
      break;
    case K::Cancel:
      input::pushTouchCancel(s.id);
      break;
    case K::Key:
      input::pushKey(s.key, s.down);
      break;
    case K::Button:
      input::pushControllerButton(s.id, s.down);
      break;
    case K::Axis:
      input::pushControllerAxis(s.id, s.value);
      break;
  }
}

void ScriptedInput::beginFrame(World& world) {
  const Clock& k = world.clock();
  const double frameStart = k.unscaledTime - k.unscaledDeltaTime;
  if (!started_) {
    started_ = true;
    startTime_ = frameStart;
    frame_ = 0;
  } else {
    ++frame_;
  }
  const double elapsed = frameStart - startTime_;

  if (unfired_ > 0) {
    for (Action& a : actions_) {
      if (a.fired) continue;
      const bool due = a.byTime ? elapsed + 1e-6 >= a.time : frame_ >= a.frame;
      if (!due) continue;
      a.fired = true;
      --unfired_;
      for (const auto& [offset, step] : a.steps) steps_.push_back({frame_ + offset, sequence_++, step});
    }
  }
  // Steps of one frame go out in the order their actions appear in the file.
  std::stable_sort(steps_.begin(), steps_.end(), [](const Pending& x, const Pending& y) {
    return x.frame != y.frame ? x.frame < y.frame : x.sequence < y.sequence;
  });
  size_t n = 0;
  while (n < steps_.size() && steps_[n].frame <= frame_) push(steps_[n++].step);
  steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace pitch
