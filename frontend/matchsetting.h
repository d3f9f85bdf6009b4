#pragma once
// Two picture pickers that share one position: the difficulty and the overs pictures. Nothing is
// stored; the pictures only change.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Image.h"

namespace pitch::ui {
class Image;
}

namespace frontend {

class matchsetting : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<matchsetting>& t);
  pitch::Ref<pitch::ui::Image> Difficulty, Overs;
  std::vector<pitch::SpritePtr> difficultyarray, oversarray;
  int index = 0;

  void DifficultyNext();
  void DifficultyPrevious();
  void OversNext();
  void OversPrevious();
};

}  // namespace frontend
