/*
 * Looks up the opponent's position in the team list at each update and shows the shield with that
 * index on this object's Image.
 */
#include "football/Dummylocal_manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/TextureGen.h"
#include "engine/services/Settings.h"
#include "engine/ui/Image.h"
#include "football/TeamList.h"
#include "kit/CupPath.h"

namespace football {

void Dummylocal_manager::reflect([[maybe_unused]] pitch::TypeBuilder<Dummylocal_manager>& t) {
  t.field("shields", &Dummylocal_manager::shields);
}

void Dummylocal_manager::update() {
  auto* image = getComponent<pitch::ui::Image>();
  if (!image) return;
  // The stage's opponent as the match will meet it (see teams::stageOpponent).
  const int i = teams::positionOf(teams::stageOpponent(kit::CupPath::stageIndex, pitch::Settings::getString("Local")));
  // A negative index, one past the end or an empty slot leaves the current sprite in place, and a
  // sprite already shown is not set again.
  if (i >= 0 && static_cast<size_t>(i) < shields.size() && shields[static_cast<size_t>(i)] &&
      image->sprite() != shields[static_cast<size_t>(i)])
    image->setSprite(shields[static_cast<size_t>(i)]);
}

}  // namespace football
