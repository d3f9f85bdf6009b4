#pragma once
// The cricket ball. Every contact is noted in the log ("hit <tag> <name>"); touching a collider
// tagged "HideBall" (a fielder's hands, the boundary boards, the backstop) takes the ball out of
// play until the next release brings it back. Where it bounces off the ground (a contact whose
// normal points up) it leaves a puff of dust, a copy of `bouncePuff`.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace cricket {

class Ball1 : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Ball1>& t);
  pitch::Ref<pitch::GameObject> bouncePuff;  // effect template
  void onCollisionEnter(const pitch::Collision& c) override;
};

}  // namespace cricket
