#pragma once
// The current cup stage's opponent, every frame, from shields ordered like the team list.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Image.h"

namespace football {

class Dummylocal_manager : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<Dummylocal_manager>& t);
  std::vector<pitch::SpritePtr> shields = std::vector<pitch::SpritePtr>(10);
  void update() override;
};

}  // namespace football
