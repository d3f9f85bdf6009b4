#pragma once
// The local team's shield on a sprite in the scene, shown when the screen starts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Image.h"

namespace football {

class AskLocalShield : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<AskLocalShield>& t);
  std::vector<pitch::SpritePtr> shields = std::vector<pitch::SpritePtr>(10);
  void start() override;
};

}  // namespace football
