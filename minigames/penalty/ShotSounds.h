#pragma once
// The kit's sound effects, played one-shot on this object's audio source: the shot ("Shoot").

#include <string>

#include "engine/core/Component.h"

namespace minigames::penalty {

class ShotSounds : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<ShotSounds>& t);
  std::string shotSound = "Shoot";

  // On the scene's sound manager; nothing when it has none.
  static void playShot();

  void awake() override;
  void onDestroy() override;
};

}  // namespace minigames::penalty
