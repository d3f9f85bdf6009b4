#pragma once
// A timeline of touches and keys that drives tests, headless runs (`--input FILE`) and the
// window's replays through the same event path as real fingers (InputEvents.h).
//
// The file is JSON: an object with an "events" list (or the list itself). Every event names when
// it happens, by exactly one of
//   "frame": N   frames since the script started; the first frame it sees is frame 0
//   "time": S    seconds of virtual unscaled time since the start of that first frame; it fires
//                in the first frame that starts at or after S
// and what happens, by "type":
//   "down", "move"        finger "finger" (default 0) at a position
//   "up"                  finger lifted, at a position or where it last was
//   "cancel"              finger cancelled
//   "tap"                 down, then up "frames" later (default 1) at the same position
//   "drag"                down at the position, moves over "frames" frames (default 10) to "to"
//                         (pixels) or "toAt" (fractions), held "hold" more frames, then lifted
//   "key"                 "key": name, "down": true/false
//   "press"               key (or controller "button") down, then up "frames" later (default 1)
//   "button"              controller "button": index, "down": true/false
//   "axis"                controller "axis": index, "value": -1..1
//   "connect"             a controller "pad" (default 0) plugged in
//   "disconnect"          that controller pulled out (its buttons let go, its axes centred)
//   "device"              the player pressed with this kind, "device": "mouse", "touch",
//                         "keyboard" or "pad" (engine/input/LastDevice.h): what a real press
//                         of that kind notes, which scripted presses themselves do not
//   "message"             the named message "handler" to the scene object "object" (a name or a
//                         path), with an optional "arg" (text, whole number or number), as a
//                         button binding would call it: a test reaches a screen's state by
//                         the handlers its buttons call (a cup stage, a panel)
// Positions are "pos": [x, y] in pixels (origin bottom-left) or "at": [fx, fy] as fractions of
// the screen, converted when the event fires. Within a frame, steps go out in the order their
// events fired, file order among those that fire together (a tap's release, due two frames
// after its press, goes before an event that fires in that frame). A file with any error is
// refused as a whole, with one log line naming the event. Numbers must fit what they count:
// frames and "finger" whole numbers (frame counts "frames" and "hold" up to 2147483647),
// positions finite, "value" within -1..1.
//
//   { "events": [ { "frame": 30, "type": "tap", "at": [0.9, 0.12] },
//                 { "time": 2.0, "type": "press", "key": "x", "frames": 40 } ] }
//
// Controller steps go straight into the game's input, unless a PadTarget takes them: a windowed
// test run hands them to a device the platform itself sees as plugged in, so that they come back
// through the same way as a real controller's (its layout, its events), a frame later.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/input/LastDevice.h"

namespace pitch {

// Where scripted controllers go instead of the input queue. Buttons and axes belong to the pad
// connected last.
class PadTarget {
 public:
  virtual ~PadTarget() = default;
  virtual void connect(int pad) = 0;
  virtual void disconnect(int pad) = 0;
  virtual void button(int button, bool down) = 0;
  virtual void axis(int axis, float value) = 0;
};

class ScriptedInput : public System {
 public:
  ScriptedInput() = default;
  ~ScriptedInput() override = default;

  // Replaces the timeline and restarts it at the next frame. False, with a log line, on any error.
  bool loadFile(const std::string& path);
  bool loadText(std::string_view text, std::string_view source = "scripted input");

  // Every event has been pushed.
  bool finished() const {
    return firedByFrame_ == byFrame_.size() && firedByTime_ == byTime_.size() && pending_.empty();
  }
  // Frames seen since the timeline started.
  int64_t framesSeen() const { return frame_; }
  // Null: controller steps go into the input queue, as every other step does.
  void setPadTarget(PadTarget* target) { padTarget_ = target; }

  void beginFrame(World& world) override;
  int order() const override { return -200; }

  // One primitive event, as pushed into the input queue.
  struct Step {
    enum class Kind { Down, Move, Up, Cancel, Key, Button, Axis, PadAdded, PadRemoved, Device, Message };
    Kind kind = Kind::Down;
    int id = 0;  // finger, controller button, axis or controller
    input::Device device = input::Device::Mouse;
    std::string key;
    Vec2 position;
    bool fraction = false;  // position in screen fractions
    bool hasPosition = false;
    bool down = false;
    float value = 0;
    std::string object, handler;  // a message's
    Value arg;
  };

 private:
  // One event of the file: when it fires and the steps it makes. Every kind but a drag makes one
  // or two steps, kept here; a drag makes its moves one frame at a time as it plays, so a long
  // drag costs no more than a short one until it runs.
  struct Action {
    bool byTime = false;
    int64_t frame = 0;
    double time = 0;
    Step fixed[2];
    int fixedOffset[2] = {0, 0};  // frames from the moment it fires
    int fixedCount = 0;
    bool drag = false;
    Step base;  // a drag's finger and units
    Vec2 from, to;
    int frames = 0, hold = 0;

    size_t stepCount() const { return drag ? static_cast<size_t>(frames) + 2 : static_cast<size_t>(fixedCount); }
    // The frame offset and the step of step i.
    std::pair<int64_t, Step> step(size_t i) const;
  };
  // The next step of an action that fired; at most one per action.
  struct Pending {
    int64_t frame;
    uint64_t order;  // actions in the order they fired, file order among those of one frame
    uint32_t action;
    uint32_t next;
    int64_t firedAt;
    bool operator>(const Pending& o) const { return frame != o.frame ? frame > o.frame : order > o.order; }
  };

  void push(World& world, const Step& s);

  std::vector<Action> actions_;  // file order
  // Actions by the moment they fire, file order among equals, and how many of each have fired.
  std::vector<uint32_t> byFrame_, byTime_;
  size_t firedByFrame_ = 0, firedByTime_ = 0;
  std::vector<Pending> pending_;  // a min-heap on (frame, order)
  std::vector<uint32_t> due_;     // reused each frame
  uint64_t fired_ = 0;
  bool started_ = false;
  double startTime_ = 0;
  int64_t frame_ = 0;
  std::vector<std::pair<int, Vec2>> lastPosition_;  // per finger, for "up" without a position
  PadTarget* padTarget_ = nullptr;
};

}  // namespace pitch
