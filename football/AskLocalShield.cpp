/*
 * Looks up the stored "Local" team name once, at start, and puts the matching shield from
 * `shields` on this object's sprite renderer.
 */
#include "football/AskLocalShield.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureGen.h"
#include "engine/services/Settings.h"
#include "football/TeamList.h"

namespace football {

void AskLocalShield::reflect([[maybe_unused]] pitch::TypeBuilder<AskLocalShield>& t) {
  t.field("shields", &AskLocalShield::shields);
}

void AskLocalShield::start() {
  const std::string local = pitch::Settings::getString("Local");
  if (local.empty()) return;
  auto* renderer = getComponent<pitch::SpriteRenderer>();
  // Without a matching shield or a renderer, the sprite set in the scene stays.
  if (pitch::SpritePtr s = teams::shieldNamed(shields, local); s && renderer) renderer->sprite = s;
}

}  // namespace football
