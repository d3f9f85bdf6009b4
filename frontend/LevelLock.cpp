/*
 * Sets the Image beside it to the opposite of the level's unlock flag on each enable; the object
 * itself stays active.
 */
#include "frontend/LevelLock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "frontend/LevelSelection.h"

namespace frontend {

void LevelLock::reflect(pitch::TypeBuilder<LevelLock>& t) { t.field("level", &LevelLock::level); }

void LevelLock::onEnable() {
  if (auto* image = getComponent<pitch::ui::Image>()) image->setEnabled(!LevelSelection::unlocked(level));
}

}  // namespace frontend
