/*
 * Puts the shield named by the "Local" setting on this object's image, once at start. With no
 * stored team, no matching shield or no image, the picture stays as it is.
 */
#include "football/ShowMyTeam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/TextureGen.h"
#include "engine/services/Settings.h"
#include "engine/ui/Image.h"
#include "football/TeamList.h"

namespace football {

void ShowMyTeam::reflect([[maybe_unused]] pitch::TypeBuilder<ShowMyTeam>& t) {
  t.field("shields", &ShowMyTeam::shields);
}

void ShowMyTeam::start() {
  const std::string local = pitch::Settings::getString("Local");
  if (local.empty()) return;
  auto* image = getComponent<pitch::ui::Image>();
  if (pitch::SpritePtr s = teams::shieldNamed(shields, local); s && image) image->setSprite(s);
}

}  // namespace football
