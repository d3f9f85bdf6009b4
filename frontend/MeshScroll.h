#pragma once
// Drifts its object to a fixed point over `kPeriod` seconds, then starts again from where it began, forever
// (the clouds behind the menu stadium).

#include "engine/core/Component.h"

namespace frontend {

class MeshScroll : public pitch::Component {
 public:
  static constexpr float kPeriod = 40;
  void start() override;
};

}  // namespace frontend
