#pragma once
// The cricket ball. Every contact is noted in the log ("hit <tag> <name>"); touching a collider
// tagged "HideBall" (a fielder's hands, the boundary boards, the backstop) takes the ball out of
// play until the next release brings it back.

#include "engine/core/Component.h"

namespace cricket {

class Ball1 : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Ball1>& t);
  void onCollisionEnter(const pitch::Collision& c) override;
};

}  // namespace cricket
