#include "minigames/ShootoutHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "minigames/SimpleMatchLogic.h"

namespace minigames {

void ShootoutHint::reflect(pitch::TypeBuilder<ShootoutHint>& t) {
  t.field("kickText", &ShootoutHint::kickText);
  t.field("keepText", &ShootoutHint::keepText);
}

void ShootoutHint::update() {
  const int count = SimpleMatchLogic::_count;
  const int mode = count >= 10 ? 2 : count % 2;
  if (mode == shown_) return;
  shown_ = mode;
  if (auto* text = getComponent<pitch::ui::Text>()) text->text = mode == 0 ? kickText : mode == 1 ? keepText : "";
}

}  // namespace minigames
