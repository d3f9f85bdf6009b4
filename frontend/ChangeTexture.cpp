#include "frontend/ChangeTexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureGen.h"

namespace frontend {

void ChangeTexture::reflect(pitch::TypeBuilder<ChangeTexture>& t) {
  t.field("textures", &ChangeTexture::textures);
  t.field("mat", &ChangeTexture::mat);
  t.field("i", &ChangeTexture::i);
  t.handler("Change", &ChangeTexture::Change);
}

void ChangeTexture::start() {
  if (auto* renderer = getComponent<pitch::Renderer>()) mat = renderer->sharedMaterial;
  // A change made earlier lasts until the game closes, also when this scene is loaded again:
  // a material already wearing one of the textures keeps it and the cycle goes on from there.
  if (mat)
    for (size_t k = 0; k < textures.size(); ++k)
      if (textures[k] && mat->mainTexture() == textures[k] && static_cast<int>(k) != i) {
        i = static_cast<int>(k);
        return;
      }
  apply();
}

void ChangeTexture::Change() {
  if (textures.empty()) return;
  i = i + 1 >= static_cast<int>(textures.size()) || i < 0 ? 0 : i + 1;
  apply();
}

void ChangeTexture::apply() {
  // An index the scene set past the list shows nothing new rather than reading outside it.
  if (!mat || i < 0 || i >= static_cast<int>(textures.size())) return;
  mat->setMainTexture(textures[static_cast<size_t>(i)]);
}

}  // namespace frontend
