#pragma once
// The thump of the boot on the ball, called by the kick clips.

#include <string>

#include "engine/core/Component.h"

namespace minigames {

class PLaySoundkick : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<PLaySoundkick>& t);
  std::string kick;  // clip name
  void playAudio();
};

}  // namespace minigames
