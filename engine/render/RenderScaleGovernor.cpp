#include "engine/render/RenderScaleGovernor.h"

#include <algorithm>

namespace pitch {

namespace {
constexpr float kDown = 0.85f;  // pixel count falls by about a quarter a step
constexpr float kUp = 1.06f;
}  // namespace

RenderScaleGovernor::RenderScaleGovernor(const Settings& settings) : settings_(settings) {
  settings_.lowest = std::clamp(settings_.lowest, 0.05f, 1.0f);
  settings_.highest = std::clamp(settings_.highest, settings_.lowest, 1.0f);
  scale_ = std::clamp(settings_.start, settings_.lowest, settings_.highest);
}

void RenderScaleGovernor::setRange(float lowest, float highest) {
  settings_.lowest = std::clamp(lowest, 0.05f, 1.0f);
  scale_ = std::max(scale_, settings_.lowest);
  setHighest(highest);
}

void RenderScaleGovernor::setHighest(float highest) {
  settings_.highest = std::clamp(highest, settings_.lowest, 1.0f);
  scale_ = std::min(scale_, settings_.highest);
}

float RenderScaleGovernor::frame(double seconds, double period) {
  if (!(period > 0) || !(seconds >= 0)) return scale_;
  ++frames_;
  if (seconds > period * settings_.late) {
    ++late_;
    calm_ = 0;
  } else if (seconds < period * settings_.room) {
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
