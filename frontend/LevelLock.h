#pragma once
// The small lock on a level's button in level selection: shown while that level is locked, with
// the button (`button`) dimmed; a passed level shows its `passedMark` instead. It looks when the
// panel opens; levels open only in the level game, never while the panel shows.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace pitch::ui {
class Image;
}

namespace frontend {

class LevelLock : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<LevelLock>& t);
  int level = 1;
  pitch::Ref<pitch::ui::Image> button;
  pitch::Ref<pitch::GameObject> passedMark;
  pitch::Color lockedTint{0.45f, 0.45f, 0.5f, 0.7f};

  void onEnable() override;
};

}  // namespace frontend
