#pragma once
// A ball that disappears into what hides it: touching a collider tagged "HideBall" hides its
// object. Every contact is logged. (Registered as "DrillBall1": the cricket ball has the name.)

#include "engine/core/Component.h"

namespace minigames::drill {

class Ball1 : public pitch::Component {
 public:
  void onCollisionEnter(const pitch::Collision& c) override;
};

}  // namespace minigames::drill
