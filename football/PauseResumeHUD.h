#pragma once
// The pause button: stops the game clock (time scale 0) and shows the "continue" face, or starts
// it again and shows the "pause" face. Every timer of the match runs on scaled time, so a pause
// also holds the goal celebration and the kick-off wait where they are. While paused the pause
// menu (`pauseMenu`, with its Resume and Home buttons) is up and the on-screen controls
// (`controls`) are put away, so a touch meant for the menu cannot steer, kick or restart play.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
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
  pitch::Ref<pitch::GameObject> pauseMenu;
  pitch::Ref<pitch::GameObject> controls;

  void OnClick();

  void start() override;
};

}  // namespace football
