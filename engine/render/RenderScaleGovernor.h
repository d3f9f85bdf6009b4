#pragma once
// How large the 3D scene is drawn, worked out from how long frames take, so that a renderer that
// cannot fill every pixel in time (a software rasteriser, a phone at three device pixels per
// point) still holds the target frame rate: the scale steps down while frames run over their
// period and creeps back up while they have room to spare. The user interface is drawn at full
// size whatever the scale.
//
// It sees only the durations it is given, so a run driven by a virtual clock, or a test, gets the
// same answers every time.

namespace pitch {

class RenderScaleGovernor {
 public:
  struct Settings {
    float lowest = 0.5f;  // never below this share of the full size
    float highest = 1;    // never above (a page caps it by its pixel density)
    float start = 1;
    // A frame is late above this share of the period, and has room to spare below the other. A
    // frame's own work can show room; a time between frames can only show lateness (a missed
    // display refresh), so with those every frame on time counts as room and the scale probes
    // upward now and then.
    double late = 0.95;  // so near the period that the pacing's own jitter would take it over
    double room = 0.6;   // the pixels could grow by a step and still fit
  };
  explicit RenderScaleGovernor(const Settings& settings);
  RenderScaleGovernor() : RenderScaleGovernor(Settings{}) {}

  // One frame took `seconds` (its work, or the time since the frame before) against a frame
  // `period`; returns the scale for the next frame.
  float frame(double seconds, double period);
  float scale() const { return scale_; }
  // The cap moved (the page's pixel density changed): the scale is kept within it.
  void setHighest(float highest);
  // Both bounds at once (lowest first, then the cap).
  void setRange(float lowest, float highest);
  float lowest() const { return settings_.lowest; }
  float highest() const { return settings_.highest; }

  static constexpr int kWindow = 15;       // frames looked at before a step down
  static constexpr int kLateInWindow = 3;  // late frames among them that make one
  static constexpr int kCalmFrames = 90;   // frames with room to spare before a step up

 private:
  Settings settings_;
  float scale_;
  int frames_ = 0;  // since the last change
  int late_ = 0;    // late frames since the last change, within the current window
  int calm_ = 0;    // frames in a row with room to spare
};

}  // namespace pitch
