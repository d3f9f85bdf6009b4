#pragma once
// Swings a material's colour from `colorStart` to `colorEnd` and back every 2 x `duration` s.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace frontend {

class Color_Changing : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Color_Changing>& t);
  pitch::Color colorStart{1, 0, 0, 1};
  pitch::Color colorEnd{0, 1, 0, 1};
  float duration = 1;
  pitch::MaterialPtr Mat;
  void update() override;
};

}  // namespace frontend
