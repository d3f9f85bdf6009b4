#pragma once
// On a ball that wears the ball in use (the match ball, the menu's ball, the level game's): when
// it wakes, its material takes the texture of the ball last put in use in the shop, stored
// under "BallInUse" as the texture's description, so a bought ball stays in play after a restart.

#include "engine/core/Component.h"
#include "engine/render/Image.h"

namespace frontend {

class BallSkin : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<BallSkin>& t);

  void awake() override;

  // Stores `texture` as the ball in use.
  static void remember(const pitch::TexturePtr& texture);
};

}  // namespace frontend
