/*
 * Remembers, separately for each Run, the kind of device used last, whether a real press set it,
 * and how often it changed. Presses and guesses both go through set(); a guess gets there only
 * while nothing has been noted.
 */
#include "engine/input/LastDevice.h"

#include "engine/core/Run.h"

namespace pitch::input {

namespace {

struct State {
  Device device = Device::Mouse;
  bool noted = false;
  uint32_t changes = 0;
};

State& state() { return Run::current().get<State>(); }

// Repeating the current kind returns early, so the counter moves only on a real change.
void set(Device device) {
  State& s = state();
  if (s.device == device) return;
  s.device = device;
  ++s.changes;
}

}  // namespace

std::string_view deviceName(Device device) {
  switch (device) {
    case Device::Mouse:
      return "mouse";
    case Device::TouchScreen:
      return "touch";
    case Device::Keyboard:
      return "keyboard";
    case Device::Controller:
      return "pad";
  }
  return "mouse";
}

bool deviceFromName(std::string_view name, Device& out) {
  for (int i = 0; i < kDeviceKinds; ++i) {
    const auto d = static_cast<Device>(i);
    if (deviceName(d) == name) {
      out = d;
      return true;
    }
  }
  return false;
}

bool pointerless() {
  const Device d = state().device;
  return d == Device::Keyboard || d == Device::Controller;
}

Device lastDevice() { return state().device; }

void noteDevice(Device device) {
  state().noted = true;
  set(device);
}

void guessDevice(Device device) {
  if (!state().noted) set(device);
}

bool deviceNoted() { return state().noted; }

uint32_t deviceChanges() { return state().changes; }

// The change counter is not cleared, so a reader holding an older count still notices the switch
// back to the mouse.
void resetDevice() {
  State& s = state();
  s.noted = false;
  set(Device::Mouse);
}

}  // namespace pitch::input
