/*
 * Finds a side's team in the settings and puts its shield and short name on two scene objects.
 * start() does this once for its own side, while the static methods let other code do the same for
 * a team it names.
 */
#include "football/TeamBadge.h"

#include <optional>

#include "engine/core/Registry.h"
#include "engine/render/TextureGen.h"
#include "engine/services/Resources.h"
#include "engine/services/Settings.h"
#include "engine/ui/Image.h"
#include "football/MatchCommon.h"
#include "football/TeamFile.h"
#include "kit/TeamNames.h"

namespace football {

std::string TeamBadge::teamOf(bool local) {
  const char* key = local ? "Local" : "Visit";
  // The same fallbacks as the match's set-up, so the badge names the team whose kit is on the pitch.
  return pitch::Settings::hasKey(key) ? pitch::Settings::getString(key) : (local ? "EEUU" : "Germany");
}

std::string TeamBadge::shortNameOf(const std::string& team) {
  const std::optional<std::string> text = pitch::Resources::loadText("Teams/" + team);
  // With no slots for colours or players, reading stops at the first such entry, but the short
  // name sits on the root, ahead of them.
  return kit::teamShortName(team, text ? readTeamFile(*text, 0, 0).shortName : std::string());
}

void TeamBadge::show(pitch::GameObject* shield, pitch::GameObject* label, const std::string& team) {
  // A missing image or texture leaves the shield as it was, and the label is still written.
  if (shield)
    if (auto* image = shield->getComponent<pitch::ui::Image>())
      if (pitch::TexturePtr texture = pitch::textures::get("Shields/" + team))
        image->setSprite(pitch::makeSprite(texture));
  if (label) football::setText(label, shortNameOf(team));
}

void TeamBadge::start() { show(shield.get(), label.get(), teamOf(side != "Visit")); }

void TeamBadge::reflect([[maybe_unused]] pitch::TypeBuilder<TeamBadge>& t) {
  t.field("side", &TeamBadge::side);
  t.field("shield", &TeamBadge::shield);
  t.field("label", &TeamBadge::label);
}

}  // namespace football
