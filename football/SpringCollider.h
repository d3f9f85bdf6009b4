#pragma once
// A springy board: the ball bounces off it with an extra kick back along the board's facing.

#include "engine/core/Component.h"

namespace football {

class SpringCollider : public pitch::Component {
 public:
  static constexpr float kKick = 25;

  void onCollisionEnter(const pitch::Collision& c) override;
};

}  // namespace football
