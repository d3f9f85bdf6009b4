#pragma once
// Walks its object forward along its own facing at one unit per second (the walk-on line).

#include "engine/core/Component.h"

namespace minigames::drill {

class playermove : public pitch::Component {
 public:
  static constexpr float kSpeed = 1;
  void update() override;
};

}  // namespace minigames::drill
