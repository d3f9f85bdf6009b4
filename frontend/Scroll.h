#pragma once
// Slides a material's texture sideways at `speed` per second, without wrapping (the texture
// repeats, so the offset may grow).

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace frontend {

class Scroll : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Scroll>& t);
  pitch::MaterialPtr _mat;
  float scroll = 0;
  float speed = 0.1f;
  void update() override;
};

}  // namespace frontend
