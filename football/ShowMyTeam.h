#pragma once
// Shield displays of the chosen teams and the cup opponent. Each holds the shield sprites, named
// after the teams; Dummylocal_manager picks by position, so its list follows the team list.
//   ShowMyTeam         (UI image)        the local team when the screen starts
//   AskLocalShield     (sprite renderer) the same on a sprite in the scene
//   AskVisitShield     (sprite renderer) the computer side, read again every second
//   Dummylocal_manager (UI image)        the current cup stage's opponent, every frame

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Image.h"

namespace football {

class ShowMyTeam : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<ShowMyTeam>& t);
  std::vector<pitch::SpritePtr> shields = std::vector<pitch::SpritePtr>(10);
  void start() override;
};

}  // namespace football
