#pragma once
// The pause button: stops the game clock (time scale 0) and shows the "continue" face, or starts
// it again and shows the "pause" face. Every timer of the match runs on scaled time, so a pause
// also holds the goal celebration and the kick-off wait where they are.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pitch::ui {
class Image;
}

namespace football {

class PauseResumeHUD : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<PauseResumeHUD>& t);
  std::string pauseSprite;  // sprite names of the two faces
  std::string continueSprite;
  bool bPaused = false;
  pitch::Ref<pitch::ui::Image> sprite;

  void OnClick();

  void start() override;
};

}  // namespace football
