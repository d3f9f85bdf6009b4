#pragma once
// Makes the difficulty picture picker choose the match's difficulty: the picker shows the stored
// level when the screen opens, and each step stores the level shown ("Easy", "Medium", "Hard").

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace pitch::ui {
class Text;
}

namespace frontend {

class matchsetting;

class DifficultySetting : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<DifficultySetting>& t);
  pitch::Ref<matchsetting> picker;
  pitch::Ref<pitch::ui::Text> label;  // shows the level's name
  std::vector<std::string> levels{"Easy", "Medium", "Hard"};

  void start() override;
  void update() override;

 private:
  void showName();
  int shown_ = -1;
};

}  // namespace frontend
