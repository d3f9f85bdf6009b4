#pragma once
// The small lock on a level's button in level selection: shown while that level is locked. It
// looks when the panel opens; levels open only in the level game, never while the panel shows.

#include "engine/core/Component.h"

namespace frontend {

class LevelLock : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<LevelLock>& t);
  int level = 1;

  void onEnable() override;
};

}  // namespace frontend
