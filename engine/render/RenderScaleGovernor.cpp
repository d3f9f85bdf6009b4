#include "engine/render/RenderScaleGovernor.h"

#include <algorithm>

namespace pitch {

namespace {
// Late: so near the period that the pacing's own jitter (a sleep that wakes late, another
// program) would take it over. Room to spare: the pixels could grow by a step and still fit.
constexpr double kLate = 0.95;
constexpr double kRoom = 0.6;
constexpr float kDown = 0.85f;  // pixel count falls by about a quarter a step
constexpr float kUp = 1.06f;
}  // namespace

RenderScaleGovernor::RenderScaleGovernor(const Settings& settings) : settings_(settings) {
  settings_.lowest = std::clamp(settings_.lowest, 0.05f, 1.0f);
  settings_.highest = std::clamp(settings_.highest, settings_.lowest, 1.0f);
  scale_ = std::clamp(settings_.start, settings_.lowest, settings_.highest);
}

void RenderScaleGovernor::setHighest(float highest) {
  settings_.highest = std::clamp(highest, settings_.lowest, 1.0f);
  scale_ = std::min(scale_, settings_.highest);
}

float RenderScaleGovernor::frame(double seconds, double period) {
  if (!(period > 0) || !(seconds >= 0)) return scale_;
  ++frames_;
  if (seconds > period * kLate) {
    ++late_;
    calm_ = 0;
  } else if (seconds < period * kRoom) {
    ++calm_;
  } else {
    calm_ = 0;
  }
  // A few late frames in a short window mean the scene is too large for the renderer; one alone
  // is a hiccup of the machine (a load, another program).
  if (late_ >= kLateInWindow && scale_ > settings_.lowest) {
    scale_ = std::max(settings_.lowest, scale_ * kDown);
    frames_ = late_ = calm_ = 0;
  } else if (calm_ >= kCalmFrames && scale_ < settings_.highest) {
    scale_ = std::min(settings_.highest, scale_ * kUp);
    frames_ = late_ = calm_ = 0;
  } else if (frames_ >= kWindow) {
    frames_ = late_ = 0;
  }
  return scale_;
}

}  // namespace pitch
