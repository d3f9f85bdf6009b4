#include "engine/input/InputEvents.h"

#include "engine/core/Run.h"
#include "engine/input/InputQueue.h"
#include "engine/input/Keys.h"

namespace pitch::input {

namespace detail {
namespace {
// Room for a busy frame's events, so that a touch pushed mid-match allocates nothing.
struct Queue {
  std::vector<Event> events;
  Queue() { events.reserve(64); }
};
}  // namespace

std::vector<Event>& queue() { return Run::current().get<Queue>().events; }
}  // namespace detail

using detail::Event;

void pushTouchDown(int fingerId, Vec2 position) {
  detail::queue().push_back({Event::Kind::TouchDown, fingerId, position});
}
void pushTouchMove(int fingerId, Vec2 position) {
  detail::queue().push_back({Event::Kind::TouchMove, fingerId, position});
}
void pushTouchUp(int fingerId, Vec2 position) { detail::queue().push_back({Event::Kind::TouchUp, fingerId, position}); }
void pushTouchCancel(int fingerId) { detail::queue().push_back({Event::Kind::TouchCancel, fingerId, {}}); }

void pushKey(std::string_view key, bool down) {
  // The backend reports every key it knows; the ones the game has no name for cannot be asked
  // for, so they are dropped here rather than logged on every press.
  const int code = keys::code(key);
  if (code == keys::kNone) return;
  detail::queue().push_back({Event::Kind::Key, code, {}, 0, down});
}

void pushControllerButton(int button, bool down) {
  const int code = keys::controllerButton(button);
  if (code == keys::kNone) return;
  detail::queue().push_back({Event::Kind::Key, code, {}, 0, down});
}

void pushControllerAxis(int axis, float value) {
  if (axis < 0 || axis >= keys::kControllerAxes) return;
  detail::queue().push_back({Event::Kind::Axis, axis, {}, math::clamp(value, -1.0f, 1.0f)});
}

void pushControllerAdded(int pad) { detail::queue().push_back({Event::Kind::PadAdded, pad, {}}); }
void pushControllerRemoved(int pad) { detail::queue().push_back({Event::Kind::PadRemoved, pad, {}}); }

void pushScroll(float notches) { detail::queue().push_back({Event::Kind::Scroll, 0, {}, notches}); }

void resetAll() {
  detail::queue().clear();
  resetDevice();
  detail::resetState();
}

}  // namespace pitch::input
