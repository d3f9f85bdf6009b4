#pragma once
// Makes the difficulty picture picker choose the match's difficulty: the picker shows the stored
// level when the screen opens, and each step stores the level shown ("Easy", "Medium", "Hard").

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace frontend {

class matchsetting;

class DifficultySetting : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<DifficultySetting>& t);
  pitch::Ref<matchsetting> picker;
  std::vector<std::string> levels{"Easy", "Medium", "Hard"};

  void start() override;
  void update() override;

 private:
  int shown_ = -1;
};

}  // namespace frontend
