/*
 * Draws one level's state from LevelSelection's stored flags each time it is enabled, keeping no
 * copy of its own.
 */
#include "frontend/LevelLock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "frontend/LevelSelection.h"

namespace frontend {

void LevelLock::reflect(pitch::TypeBuilder<LevelLock>& t) {
  t.field("level", &LevelLock::level);
  t.field("button", &LevelLock::button);
  t.field("passedMark", &LevelLock::passedMark);
  t.field("lockedTint", &LevelLock::lockedTint);
}

void LevelLock::onEnable() {
  const bool locked = !LevelSelection::unlocked(level);
  if (auto* image = getComponent<pitch::ui::Image>()) image->setEnabled(locked);
  if (pitch::ui::Image* b = button.get()) b->color = locked ? lockedTint : pitch::Color::white();
  // passed() also counts an open next level, so it can be true for a locked level; the lock takes
  // precedence here.
  if (pitch::GameObject* mark = passedMark.get()) mark->setActive(!locked && LevelSelection::passed(level));
}

}  // namespace frontend
