/*
 * Plays a JSON list of events back as player input. loadText checks the whole list and turns each
 * entry into an action of one or more steps, sorted by frame or by time. Each beginFrame starts
 * the actions that are due and sends the steps whose frame has come, using a heap of pending
 * steps. push then turns a step into a queued input event, a call on the controller target, a
 * device note or a message to an object.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Keys.h"

namespace pitch {

namespace {
using json = nlohmann::json;

// Thrown by fail() in the helpers below and caught in loadText, which adds the entry's index to
// the message. Call the helpers only from inside that try block.
struct ScriptError {
  std::string message;
};

[[noreturn]] void fail(const std::string& m) { throw ScriptError{m}; }

// A whole number of the event in [lo, hi]; `fallback` when the key is absent.
long long integer(const json& e, const char* key, long long fallback, long long lo = INT_MIN, long long hi = INT_MAX) {
  // The fallback is returned without a range check, so a caller can pass -1 for a required value
  // and refuse it afterwards. A number written as 2.0 is a float to the JSON library and is
  // refused here.
  auto it = e.find(key);
  if (it == e.end()) return fallback;
  long long v = 0;
  if (!it->is_number_integer()) fail(std::string("\"") + key + "\" must be a whole number");
  if (!jsonWholeNumber(*it, lo, hi, v))
    fail(std::string("\"") + key + "\" must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " +
         jsonExcerpt(*it));
  return v;
}

// False means only that the key is absent; a malformed value throws instead.
bool readVec(const json& e, const char* key, Vec2& out) {
  auto it = e.find(key);
  if (it == e.end()) return false;
  if (!it->is_array() || it->size() != 2 || !jsonFloat((*it)[0], out.x) || !jsonFloat((*it)[1], out.y))
    fail(std::string("\"") + key + "\" must be [x, y], two numbers");
  return true;
}

// The start position of a touch event: "pos" in pixels or "at" in screen fractions.
bool readPosition(const json& e, ScriptedInput::Step& s, bool required) {
  const bool px = readVec(e, "pos", s.position);
  Vec2 f;
  const bool fr = readVec(e, "at", f);
  if (px && fr) fail("give either \"pos\" or \"at\", not both");
  if (fr) s.position = f;
  // Fractions are kept as written and turned into pixels in push, so they follow the screen size
  // at the moment the step goes out.
  s.fraction = fr;
  s.hasPosition = px || fr;
  if (required && !s.hasPosition) fail("needs a position: \"pos\": [x, y] in pixels or \"at\": [fx, fy]");
  return s.hasPosition;
}

std::string keyName(const json& e) {
  auto it = e.find("key");
  if (it == e.end() || !it->is_string()) fail("needs \"key\": a key name");
  const std::string k = it->get<std::string>();
  // Refused at load time because pushKey drops an unknown name without a word, and the script
  // would then seem to do nothing.
  if (keys::code(k) == keys::kNone) fail("\"" + k + "\" is not a key name");
  return k;
}

int controllerButton(const json& e) {
  const int b = static_cast<int>(integer(e, "button", -1));
  if (b < 0 || b >= keys::kControllerButtons) fail("needs \"button\": 0..19");
  return b;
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
    log::error("scripted input: cannot read {}: {}", path, readErrorText(errno));
    return false;
  }
  return loadText(text, path);
}

// Gives step i with its offset in frames from the frame the action fired. A drag's steps are
// worked out on request, so a long drag stores no list of moves. With frames 4 and hold 2, Down is
// at 0, the moves are at 1 to 4 and Up is at 7; nothing is sent during the hold.
std::pair<int64_t, ScriptedInput::Step> ScriptedInput::Action::step(size_t i) const {
  if (!drag) return {fixedOffset[i], fixed[i]};
  Step s = base;
  if (i == 0) {
    s.kind = Step::Kind::Down;
    s.position = from;
    return {0, s};
  }
  if (i <= static_cast<size_t>(frames)) {
    s.kind = Step::Kind::Move;
    // i runs from 1 to frames, so the last move has fraction 1 and lands on the end point before
    // the hold begins.
    s.position = Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
    return {static_cast<int64_t>(i), s};
  }
  s.kind = Step::Kind::Up;
  s.position = to;
  // Widened before adding, since frames and hold may each be as large as INT_MAX.
  return {static_cast<int64_t>(frames) + hold + 1, s};
}

bool ScriptedInput::loadText(std::string_view text, std::string_view source) {
  const std::string src(source);
  json root;
  std::string error;
  if (!parseJsonText(text, root, error, {.comments = false})) {
    log::error("{}: not valid JSON: {}", src, error);
    return false;
  }
  // The events may be the root list itself or the "events" member of a root object.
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

  // Collected in a local list, so a bad entry leaves the script loaded earlier, and its progress,
  // untouched. The index lives outside the try so that the catch can report it.
  std::vector<Action> actions;
  size_t index = 0;
  try {
    for (; index < list->size(); ++index) {
      const json& e = (*list)[index];
      if (!e.is_object()) fail("expected an object");
      Action a;
      const bool hasFrame = e.contains("frame"), hasTime = e.contains("time");
      // Equal flags mean that both keys are given or neither is; both cases are refused.
      if (hasFrame == hasTime) fail("give exactly one of \"frame\" and \"time\"");
      if (hasFrame) {
        a.frame = integer(e, "frame", 0, 0, LLONG_MAX);
      } else {
        if (!e["time"].is_number() || e["time"].get<double>() < 0) fail("\"time\" must be seconds, not negative");
        a.byTime = true;
        a.time = e["time"].get<double>();
      }
      auto it = e.find("type");
      if (it == e.end() || !it->is_string()) fail("needs \"type\"");
      const std::string type = it->get<std::string>();
      Step s;
      s.id = static_cast<int>(integer(e, "finger", 0));
      // Stores a copy of the step, so the caller can change s and add it again, as tap and press
      // do. No type adds more than two steps this way; drag adds none.
      auto add = [&a](int offset, const Step& step) {
        a.fixedOffset[a.fixedCount] = offset;
        a.fixed[a.fixedCount++] = step;
      };
      using K = Step::Kind;
      if (type == "down" || type == "move") {
        s.kind = type == "down" ? K::Down : K::Move;
        readPosition(e, s, true);
        add(0, s);
      } else if (type == "up") {
        s.kind = K::Up;
        readPosition(e, s, false);
        add(0, s);
      } else if (type == "cancel") {
        s.kind = K::Cancel;
        add(0, s);
      } else if (type == "tap") {
        // At least 1, so the finger goes down and up in different frames. A tap with frames 3 that
        // fires at frame 5 sends Down at 5 and Up at 8.
        const int frames = static_cast<int>(integer(e, "frames", 1, 1));
        s.kind = K::Down;
        readPosition(e, s, true);
        add(0, s);
        s.kind = K::Up;
        add(frames, s);
      } else if (type == "drag") {
        a.frames = static_cast<int>(integer(e, "frames", 10, 1));
        a.hold = static_cast<int>(integer(e, "hold", 0, 0));
        readPosition(e, s, true);
        Vec2 to;
        const bool px = readVec(e, "to", to);
        Vec2 toFraction;
        const bool fr = readVec(e, "toAt", toFraction);
        if (px == fr) fail("needs exactly one of \"to\" (pixels) and \"toAt\" (fractions)");
        // One fraction flag serves the whole drag, and the points between are mixed before any
        // conversion to pixels, so both ends must be in the same units.
        if (fr != s.fraction) fail("start and end of a drag must use the same units");
        a.drag = true;
        a.base = s;
        a.base.hasPosition = true;
        a.from = s.position;
        a.to = fr ? toFraction : to;
      } else if (type == "key") {
        s.kind = K::Key;
        s.key = keyName(e);
        s.down = downFlag(e);
        add(0, s);
      } else if (type == "press") {
        const int frames = static_cast<int>(integer(e, "frames", 1, 1));
        if (e.contains("button") == e.contains("key")) fail("needs exactly one of \"key\" and \"button\"");
        if (e.contains("button")) {
          s.kind = K::Button;
          s.id = controllerButton(e);
        } else {
          s.kind = K::Key;
          s.key = keyName(e);
        }
        s.down = true;
        add(0, s);
        s.down = false;
        add(frames, s);
      } else if (type == "button") {
        s.kind = K::Button;
        s.id = controllerButton(e);
        s.down = downFlag(e);
        add(0, s);
      } else if (type == "axis") {
        s.kind = K::Axis;
        s.id = static_cast<int>(integer(e, "axis", -1));
        if (s.id < 0 || s.id >= keys::kControllerAxes) fail("needs \"axis\": 0..7");
        auto v = e.find("value");
        // Out-of-range values are refused here, whereas pushControllerAxis would quietly clamp
        // them.
        if (v == e.end() || !jsonFloat(*v, s.value) || s.value < -1 || s.value > 1) fail("needs \"value\": -1..1");
        add(0, s);
      } else if (type == "connect" || type == "disconnect") {
        s.kind = type == "connect" ? K::PadAdded : K::PadRemoved;
        s.id = static_cast<int>(integer(e, "pad", 0, 0));
        add(0, s);
      } else if (type == "device") {
        auto d = e.find("device");
        if (d == e.end() || !d->is_string() || !input::deviceFromName(d->get<std::string>(), s.device))
          fail("needs \"device\": \"mouse\", \"touch\", \"keyboard\" or \"pad\"");
        s.kind = K::Device;
        add(0, s);
      } else if (type == "message") {
        s.kind = K::Message;
        auto nameOf = [&](const char* name) {
          auto found = e.find(name);
          if (found == e.end() || !found->is_string() || found->get<std::string>().empty())
            fail(std::string("needs \"") + name + "\": a name");
          return found->get<std::string>();
        };
        s.object = nameOf("object");
        s.handler = nameOf("handler");
        // The JSON spelling picks the argument's type: 3 is sent as an int and 3.0 as a float. A
        // whole number too large for an int falls through to the float case. Without "arg", the
        // step keeps its default.
        if (auto arg = e.find("arg"); arg != e.end()) {
          long long whole = 0;
          float number = 0;
          if (arg->is_string())
            s.arg = arg->get<std::string>();
          else if (arg->is_number_integer() && jsonWholeNumber(*arg, INT_MIN, INT_MAX, whole))
            s.arg = static_cast<int>(whole);
          else if (arg->is_number() && jsonFloat(*arg, number))
            s.arg = number;
          else
            fail("\"arg\" must be a text or a number");
        }
        add(0, s);
      } else {
        fail("unknown type \"" + type + "\"");
      }
      actions.push_back(std::move(a));
    }
  } catch (const ScriptError& err) {
    log::error("{}: events[{}]: {}", src, index, err.message);
    return false;
  }

  // Nothing below refuses the script, so the old one is replaced only now, and the playback state
  // is reset along with it.
  actions_ = std::move(actions);
  byFrame_.clear();
  byTime_.clear();
  // Both lists hold indices into actions_, in file order, and the stable sorts keep that order
  // among equals: frames 5, 0, 5 give indices 1, 0, 2.
  for (uint32_t i = 0; i < actions_.size(); ++i) (actions_[i].byTime ? byTime_ : byFrame_).push_back(i);
  std::stable_sort(byFrame_.begin(), byFrame_.end(),
                   [&](uint32_t x, uint32_t y) { return actions_[x].frame < actions_[y].frame; });
  std::stable_sort(byTime_.begin(), byTime_.end(),
                   [&](uint32_t x, uint32_t y) { return actions_[x].time < actions_[y].time; });
  firedByFrame_ = firedByTime_ = 0;
  pending_.clear();
  fired_ = 0;
  // Makes the next beginFrame count as frame 0 and take a new start time.
  started_ = false;
  frame_ = 0;
  lastPosition_.clear();
  return true;
}

void ScriptedInput::push(World& world, const Step& s) {
  Vec2 p = s.position;
  if (s.fraction) p = {p.x * static_cast<float>(Screen::width()), p.y * static_cast<float>(Screen::height())};
  // The id is a finger only for touch steps; for others it may be a button, axis or controller, so
  // the result is used only under the check below.
  auto last = std::find_if(lastPosition_.begin(), lastPosition_.end(), [&](auto& e) { return e.first == s.id; });
  using K = Step::Kind;
  if (s.kind == K::Down || s.kind == K::Move || s.kind == K::Up) {
    // An "up" without a position lifts the finger where it last was, or at the origin if this
    // script has not placed it yet. Entries outlast Up and Cancel, so the last place stays known.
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
      // With a controller target set, button, axis and connection steps go to it instead of
      // straight into the input queue.
      if (padTarget_)
        padTarget_->button(s.id, s.down);
      else
        input::pushControllerButton(s.id, s.down);
      break;
    case K::Axis:
      if (padTarget_)
        padTarget_->axis(s.id, s.value);
      else
        input::pushControllerAxis(s.id, s.value);
      break;
    case K::PadAdded:
      if (padTarget_)
        padTarget_->connect(s.id);
      else
        input::pushControllerAdded(s.id);
      break;
    case K::PadRemoved:
      if (padTarget_)
        padTarget_->disconnect(s.id);
      else
        input::pushControllerRemoved(s.id);
      break;
    case K::Device:
      // Takes effect at once, unlike the pushed events, which wait in the queue.
      input::noteDevice(s.device);
      break;
    case K::Message:
      // A missing object is skipped, as a button bound to one is.
      if (GameObject* go = world.find(s.object)) go->sendMessage(s.handler, s.arg);
      break;
  }
}

void ScriptedInput::beginFrame(World& world) {
  const Clock& k = world.clock();
  // The clock less this frame's delta. The first call stores it as the start, so elapsed is 0
  // there and an event at time 0 fires in the first frame.
  const double frameStart = k.unscaledTime - k.unscaledDeltaTime;
  if (!started_) {
    started_ = true;
    startTime_ = frameStart;
    frame_ = 0;
  } else {
    ++frame_;
  }
  const double elapsed = frameStart - startTime_;

  // Actions that fire together go out in file order.
  due_.clear();
  for (; firedByFrame_ < byFrame_.size() && actions_[byFrame_[firedByFrame_]].frame <= frame_; ++firedByFrame_)
    due_.push_back(byFrame_[firedByFrame_]);
  // The small margin absorbs rounding: an event at 0.3 still fires when the summed time comes to
  // 0.29999999. A long frame may pass several events, and all of them fire in it.
  for (; firedByTime_ < byTime_.size() && elapsed + 1e-6 >= actions_[byTime_[firedByTime_]].time; ++firedByTime_)
    due_.push_back(byTime_[firedByTime_]);
  // An index is also the action's place in the file, so a plain sort merges the frame and time
  // lists into file order.
  std::sort(due_.begin(), due_.end());
  // The standard heap calls put the largest element in front; greater reverses that, so the loop
  // below can stop at the first step that is not yet due.
  const auto later = std::greater<Pending>();
  for (uint32_t a : due_) {
    if (actions_[a].stepCount() == 0) continue;
    // A new action enters with its first step only, and remembers the current frame as the base
    // for its later offsets.
    pending_.push_back({frame_ + actions_[a].step(0).first, fired_++, a, 0, frame_});
    std::push_heap(pending_.begin(), pending_.end(), later);
  }
  while (!pending_.empty() && pending_.front().frame <= frame_) {
    std::pop_heap(pending_.begin(), pending_.end(), later);
    Pending p = pending_.back();
    pending_.pop_back();
    const Action& action = actions_[p.action];
    push(world, action.step(p.next).second);
    // An action has at most one entry per firing in the heap, since each step sent queues the
    // next. Offsets count from the firing frame, not from the step before: a drag of 10 frames
    // without hold, fired at frame 5, lifts at 5 + 11 = 16.
    if (++p.next < action.stepCount()) {
      p.frame = p.firedAt + action.step(p.next).first;
      pending_.push_back(p);
      std::push_heap(pending_.begin(), pending_.end(), later);
    }
  }
}

}  // namespace pitch
