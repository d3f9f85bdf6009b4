#pragma once
// Four picture pickers sharing one position: two cup lists and two league lists.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Image.h"

namespace pitch::ui {
class Image;
}

namespace frontend {

class pslwordcup : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<pslwordcup>& t);
  pitch::Ref<pitch::ui::Image> pic1, pic2, pslpic1, pslpic2;
  std::vector<pitch::SpritePtr> picture1, picture2, pslpicture1, pslpicuture2;
  int index = 0;

  void WorldCupNext();
  void WorldCupPrevious();
  void WorldCup1Next();
  void WorldCup1Previois();
  void PslNext();
  void PslPrevious();
  void PslNext1();
  void PslPrevious1();
};

}  // namespace frontend
