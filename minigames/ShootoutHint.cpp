#include "minigames/ShootoutHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "minigames/SimpleMatchLogic.h"
#include "minigames/penalty/KeeperMover.h"

namespace minigames {

void ShootoutHint::reflect(pitch::TypeBuilder<ShootoutHint>& t) {
  t.field("kickText", &ShootoutHint::kickText);
  t.field("keepText", &ShootoutHint::keepText);
}

void ShootoutHint::update() {
  // Whose turn it is by who has the keeper: the turn changes hands two seconds after a kick.
  const penalty::KeeperMover* mover = penalty::KeeperMover::current();
  const int mode = SimpleMatchLogic::_count >= 10 ? 2 : (mover && !mover->computerControl ? 1 : 0);
  if (mode == shown_) return;
  shown_ = mode;
  if (auto* text = getComponent<pitch::ui::Text>()) text->text = mode == 0 ? kickText : mode == 1 ? keepText : "";
}

}  // namespace minigames
