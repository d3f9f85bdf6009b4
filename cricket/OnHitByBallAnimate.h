#pragma once
// A figure that reacts when the ball touches it: its animated sprite plays `animation`.

#include <string>

#include "engine/core/Component.h"

namespace cricket {

class OnHitByBallAnimate : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<OnHitByBallAnimate>& t);
  std::string animation;
  void onCollisionEnter(const pitch::Collision& c) override;
};

}  // namespace cricket
