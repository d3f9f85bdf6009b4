#pragma once
// Scrolls the texture of its renderer's shared material with the game clock, wrapping at 1.

#include "engine/core/Component.h"

namespace frontend {

class UVScroll : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<UVScroll>& t);
  float scrollSpeedX = 0.1f;
  float scrollSpeedY = 0.1f;
  void start() override;
  void update() override;
};

}  // namespace frontend
