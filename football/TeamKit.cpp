/*
 * Works out which team a side plays as, then dresses one material and an optional shield for it,
 * once, when the scene starts.
 */
#include "football/TeamKit.h"

#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureGen.h"
#include "engine/services/Settings.h"
#include "engine/ui/Image.h"
#include "football/TeamList.h"
#include "kit/CupPath.h"

namespace football {

void TeamKit::reflect([[maybe_unused]] pitch::TypeBuilder<TeamKit>& t) {
  t.field("key", &TeamKit::key);
  t.field("material", &TeamKit::material);
  t.field("shield", &TeamKit::shield);
}

std::string TeamKit::teamFor(const std::string& key) {
  // A cup opponent is worked out, not read from the store: stage 1 gives England, or France when
  // the local team is England itself.
  if (key == "Visit" && kit::CupPath::cup)
    return std::string(teams::stageOpponent(kit::CupPath::stageIndex, pitch::Settings::getString("Local")));
  // The match's own defaults when nothing is stored.
  return pitch::Settings::getString(key, key == "Visit" ? "Germany" : "EEUU");
}

namespace {

// The shield keeps the size and pivot the scene gave its sprite.
pitch::SpritePtr shieldLike(const pitch::SpritePtr& old, const std::string& team) {
  pitch::TexturePtr texture = pitch::textures::get("Shields/" + team);
  // Null tells start() to keep the sprite the scene already has.
  if (!texture) return nullptr;
  return old ? pitch::makeSprite(texture, old->pixelsPerUnit, old->pivot) : pitch::makeSprite(texture);
}

}  // namespace

void TeamKit::start() {
  const std::string name = team();
  // A stored name outside the team list leaves the scene's own kit and shield in place.
  if (teams::positionOf(name) < 0) return;
  if (material) material->setMainTexture(pitch::textures::get("Textures/player_" + name + "_texture"));
  if (pitch::GameObject* go = shield.get()) {
    // The sprite renderer is tried first; a UI image is used only on an object without one.
    if (auto* renderer = go->getComponent<pitch::SpriteRenderer>()) {
      if (pitch::SpritePtr s = shieldLike(renderer->sprite, name)) renderer->sprite = s;
    } else if (auto* image = go->getComponent<pitch::ui::Image>()) {
      if (pitch::SpritePtr s = shieldLike(image->sprite(), name)) image->setSprite(s);
    }
  }
}

}  // namespace football
