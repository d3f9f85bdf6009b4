/*
 * Carries the chosen ball between scenes through one settings key: remember writes a texture's
 * description, and awake turns that text back into a texture.
 */
#include "frontend/BallSkin.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureGen.h"
#include "engine/services/Settings.h"

namespace frontend {

namespace {
constexpr const char* kKey = "BallInUse";
}

void BallSkin::reflect([[maybe_unused]] pitch::TypeBuilder<BallSkin>& t) {}

void BallSkin::awake() {
  const std::string description = pitch::Settings::getString(kKey);
  // Only ball pictures: anything else in the store is not a choice the shop made.
  if (description.rfind("ball", 0) != 0) return;
  auto* renderer = getComponent<pitch::Renderer>();
  // This changes the shared material, so other renderers using it show the same ball.
  if (renderer && renderer->sharedMaterial) renderer->sharedMaterial->setMainTexture(pitch::textures::get(description));
}

void BallSkin::remember(const pitch::TexturePtr& texture) {
  // A texture without a description could not be looked up again, so the earlier choice stays
  // stored.
  if (texture && !texture->description.empty()) pitch::Settings::setString(kKey, texture->description);
}

}  // namespace frontend
