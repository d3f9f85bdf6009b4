#pragma once
// The ball the player sees, apart from the physical ball (`football`): it snaps onto the
// physical ball when the scene starts and, from the player's kick until the scene reloads,
// follows it at a rate that starts at 0.1 of the gap per frame and grows to 1, so it trails the
// shot at first and then locks on. It also asks the camera manager to follow the shot.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace minigames::penalty {
class ShotCameraManager;
}

namespace minigames {

class My_ballkick : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<My_ballkick>& t);
  static inline bool kick = false;
  static inline float factor = 0.1f;

  pitch::Ref<pitch::Transform> football;
  pitch::Vec3 oldPos;

  void resetBall();
  void Myreset();

  void start() override;
  void update() override;

 private:
  pitch::Routine snap();
  pitch::Ref<penalty::ShotCameraManager> cameras_;
};

}  // namespace minigames
