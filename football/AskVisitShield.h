#pragma once
// The computer side's shield on a sprite in the scene: shown when the screen starts and read
// again every second, so a choice made while it is on screen shows within a second.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Image.h"

namespace football {

class AskVisitShield : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<AskVisitShield>& t);
  std::vector<pitch::SpritePtr> shields = std::vector<pitch::SpritePtr>(10);
  void start() override;

 private:
  pitch::Routine refresh();
  void show(std::string_view team);
};

}  // namespace football
