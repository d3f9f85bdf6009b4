#pragma once
// The automatic shooting drill: from its own spot it fires the ball at `positionTarget` again
// and again, every 6.3 s of game time, with a random aim offset unless `random` is off. Each
// shot puts the goalkeeper back on its spot first, so every save starts from the same place.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace minigames::drill {

class ShootTest : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<ShootTest>& t);
  static constexpr float kShotSpeed = 20;
  static constexpr float kTorque = 1000;

  pitch::Ref<pitch::Transform> positionTarget;
  pitch::Ref<pitch::Component> Ball;        // the match ball
  pitch::Ref<pitch::Component> goalKeeper;  // the match goalkeeper
  pitch::Vec3 offset;
  float scaleTime = 1;
  bool random = true;
  pitch::Ref<pitch::GameObject> player;  // clips "rest" and "shoot", and the kick's sound
  int shots = 0;                         // fired since the drill started

  void start() override;
  void update() override;

 private:
  pitch::Routine shoot();
  void playClip(const char* clip);
};

}  // namespace minigames::drill
