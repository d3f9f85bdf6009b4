#pragma once
// On each kicker model of the shoot-out. The player's kicker kicks through the swipe; the
// computer's ("AI_shot") waits two or three whole seconds once it appears, leaves its parent and
// runs up. Their kick clips call Mykick and Aikick at the moment the foot meets the ball.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pitch {
class Animator;
}

namespace minigames {

class Panelty_kick : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Panelty_kick>& t);
  pitch::Ref<pitch::GameObject> Trail;
  pitch::Ref<pitch::GameObject> line;
  pitch::Ref<pitch::Transform> intersection;
  pitch::Ref<pitch::GameObject> goalKeeper;
  pitch::Ref<pitch::GameObject> pause;

  // The computer's wait before its run-up, in whole seconds: 2 or 3.
  static int drawWait();

  void Mykick();
  void Aikick();

  void start() override;
  void onEnable() override;
  void update() override;

 private:
  pitch::Routine delayedKick();
  void setLeft();
};

}  // namespace minigames
