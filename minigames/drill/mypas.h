#pragma once
// A hand-over volume: a home player ("PlayerTeam1") who runs into it while the other side has
// the ball takes the ball. A free ball, or one a home player already has, is left alone.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace minigames::drill {

class mypas : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<mypas>& t);
  pitch::Ref<pitch::GameObject> ball;  // carries the match ball
  void onTriggerEnter(pitch::Collider* other) override;
};

}  // namespace minigames::drill
