#pragma once
// The shoot button: held while a finger rests on it, released when the finger lifts.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "football/MatchCommon.h"

namespace pitch::ui {
class ScreenTexture;
}

namespace football {
class Ball;

class Shoott : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Shoott>& t);
  pitch::Ref<football::Ball> Ball;
  pitch::Ref<pitch::ui::ScreenTexture> texture;

  void start() override;
  void lateUpdate() override;

 private:
  ScreenButton button_;
};

}  // namespace football
