/*
 * Keeps the surface's size, density, insets and stay-awake wish in a State belonging to the
 * current run, so a new run starts from the defaults. The setters correct unusable input and do
 * not report it.
 */
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/Run.h"

namespace pitch {

namespace {
struct State {
  int width = 1280;
  int height = 720;
  float dpi = 96;
  bool dpiKnown = false;
  ScreenInsets insets;
  bool keepAwake = false;
};

State& state() { return Run::current().get<State>(); }
}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
float Screen::dpi() { return state().dpi; }

float Screen::knownDpi() {
  const State& s = state();
  return s.dpiKnown ? s.dpi : 0;
}

// At least 1 each way, because safeAreaFor divides by both.
void Screen::setSize(int w, int h) {
  State& s = state();
  s.width = w > 0 ? w : 1;
  s.height = h > 0 ? h : 1;
}

void Screen::setDpi(float d) {
  State& s = state();
  s.dpiKnown = d > 0;
  s.dpi = s.dpiKnown ? d : 96;
}

ScreenInsets Screen::safeInsets() { return state().insets; }

void Screen::setSafeInsets(ScreenInsets i) {
  state().insets = {std::max(0.0f, i.left), std::max(0.0f, i.right), std::max(0.0f, i.top), std::max(0.0f, i.bottom)};
}

// With a 1280 x 720 screen and a left inset of 64, a 640 x 360 target has sx 0.5, so the area
// starts at 32 and is 608 wide.
Rect Screen::safeAreaFor(int w, int h) {
  const State& s = state();
  const float sx = static_cast<float>(w) / static_cast<float>(s.width);
  const float sy = static_cast<float>(h) / static_cast<float>(s.height);
  const ScreenInsets& in = s.insets;
  const float l = in.left * sx, r = in.right * sx, t = in.top * sy, b = in.bottom * sy;
  return {l, b, std::max(0.0f, static_cast<float>(w) - l - r), std::max(0.0f, static_cast<float>(h) - t - b)};
}

bool Screen::keepAwake() { return state().keepAwake; }
void Screen::setKeepAwake(bool k) { state().keepAwake = k; }

}  // namespace pitch
