#pragma once
// One picture list shown in two images, both stepping one shared position.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Image.h"

namespace pitch::ui {
class Image;
}

namespace frontend {

class sliderscript : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<sliderscript>& t);
  pitch::Ref<pitch::ui::Image> firstone, secondone;
  std::vector<pitch::SpritePtr> ImageList;
  int index = 0;

  void NextImage();
  void PreviousImage();
  void NextImage1();
  void PreviousImage1();
};

}  // namespace frontend
