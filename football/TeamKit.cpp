/*
 * Resolves which team a side plays as, then puts that team's kit picture on the material when the
 * scene starts. In a cup the "Visit" name is worked out from the stage index and the stored local
 * team; otherwise it is read from the settings.
 */
#include "football/TeamKit.h"

#include "engine/core/Registry.h"
#include "engine/render/TextureGen.h"
#include "engine/services/Settings.h"
#include "football/TeamList.h"
#include "kit/CupPath.h"

namespace football {

void TeamKit::reflect([[maybe_unused]] pitch::TypeBuilder<TeamKit>& t) {
  t.field("key", &TeamKit::key);
  t.field("material", &TeamKit::material);
}

std::string TeamKit::team() const {
  if (key == "Visit" && kit::CupPath::cup)
    return std::string(teams::stageOpponent(kit::CupPath::stageIndex, pitch::Settings::getString("Local")));
  // The match's own defaults when nothing is stored.
  return pitch::Settings::getString(key, key == "Visit" ? "Germany" : "EEUU");
}

void TeamKit::start() {
  const std::string name = team();
  // A name outside the team list has no position, so the material keeps the texture it had.
  if (!material || teams::positionOf(name) < 0) return;
  material->setMainTexture(pitch::textures::get("Textures/player_" + name + "_texture"));
}

}  // namespace football
