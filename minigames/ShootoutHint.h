#pragma once
// The line at the foot of the shoot-out's screen that tells the player what to do now: shoot on
// the player's kicks, keep goal on the computer's (while the player has the keeper), nothing from
// the swipe, or from the end of the computer's kick, to the next turn, nor once the result is
// shown. Its texts are the game table's ("shootout.yourKick", "shootout.yourSave")
// unless the scene names others, and they follow the language and the device in use
// (kit/DeviceHint.h: a pad's stick, the keys). Its `backing` (a dark pill drawn
// under it) shows only while there is a line to read.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "kit/Translator.h"

namespace pitch::ui {
class Text;
}

namespace minigames {

class ShootoutHint : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<ShootoutHint>& t);
  kit::Translatable kickText, keepText;  // unset: the game table's own
  pitch::Ref<pitch::GameObject> backing;

  void update() override;

 private:
  int shown_ = -1;
  int shownLanguage_ = -1;
  uint32_t shownDevices_ = 0;
};

}  // namespace minigames
