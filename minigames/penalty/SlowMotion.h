#pragma once
// Slow motion near the goal: when a struck ball comes within `zone` of the goal line on a close
// call (the keeper's read within `closeCall` of the ball's line, or the ball near the frame), the
// game runs at `scale` for `hold` seconds of real time and then eases back to full speed. `active`
// is set while it has fired for this kick; clear it (and keep the component enabled) for the next
// kick. A paused game stays paused.

#include "engine/core/Component.h"

namespace minigames::penalty {

class SlowMotion : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<SlowMotion>& t);
  bool active = false;
  float zone = 3.5f;
  float scale = 0.35f;
  float hold = 0.45f;
  float closeCall = 1.6f;

  static SlowMotion* current();

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  float until_ = 0;
  bool easing_ = false;
};

}  // namespace minigames::penalty
