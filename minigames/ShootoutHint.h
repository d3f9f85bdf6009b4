#pragma once
// The line at the foot of the shoot-out's screen that tells the player what to do now: shoot on
// the player's kicks, keep goal on the computer's (while the player has the keeper), nothing once
// the result is shown.

#include <string>

#include "engine/core/Component.h"

namespace pitch::ui {
class Text;
}

namespace minigames {

class ShootoutHint : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<ShootoutHint>& t);
  std::string kickText = "Your kick: swipe up from the ball";
  std::string keepText = "Your save: drag sideways to move the keeper";

  void update() override;

 private:
  int shown_ = -1;
};

}  // namespace minigames
