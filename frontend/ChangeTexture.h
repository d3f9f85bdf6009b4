#pragma once
// Cycles the texture of its renderer's shared material through `textures`, one step per
// Change(); as the material is shared, every object wearing it changes, until the game closes
// (a scene loaded again keeps the texture last chosen).

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"

namespace frontend {

class ChangeTexture : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<ChangeTexture>& t);
  std::vector<pitch::TexturePtr> textures;
  pitch::MaterialPtr mat;
  int i = 0;

  void start() override;
  void Change();

 private:
  void apply();
};

}  // namespace frontend
