#pragma once
// The pass button. While nobody has touched a control yet the match stands nearly still (time
// scale 0.000001), so the user starts it; `firstpass` records that first touch for the process.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "football/MatchCommon.h"

namespace pitch::ui {
class ScreenTexture;
}

namespace football {
class Ball;

class Pass : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Pass>& t);
  static bool firstpass;
  static constexpr float kFrozenTimeScale = 0.000001f;
  // The match stands nearly still for its kick-off (not paused: a pause stops time at 0).
  static bool waitingForKickOff();

  pitch::Ref<football::Ball> Ball;
  pitch::Ref<pitch::ui::ScreenTexture> texture;

  // The first press lifts the start-of-match freeze, whether a finger, Z or "Fire1" makes it.
  static void liftFreeze();

  void start() override;
  void lateUpdate() override;

 private:
  ScreenButton button_;
};

}  // namespace football
