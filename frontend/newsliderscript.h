#pragma once
// Four picture pickers sharing one position (an upper and a lower list, and the same pair for the
// cup), and a button back to the menu.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Image.h"

namespace pitch::ui {
class Image;
}

namespace frontend {

class newsliderscript : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<newsliderscript>& t);
  std::vector<pitch::SpritePtr> UpperImage, LowerImage, WorldCupUpperImage, WorldCupLowerImage;
  pitch::Ref<pitch::ui::Image> UpperImagetypeimage, LowerImagetypeimage, WorldCupUpperImagetypeimage,
      WorldCupLowerImagetypeimage;
  int index = 0;

  void UpperRight() { stepUpper(+1); }
  void UpperLeft() { stepUpper(-1); }
  void LowerNext() { stepLower(+1); }
  void LowerRight() { stepLower(-1); }
  void WorldCupUpperRight() { stepCupUpper(+1); }
  void WorldCupUpperLeft() { stepCupUpper(-1); }
  void WordCupLowerNext() { stepCupLower(+1); }
  void WordlCupLowerRight() { stepCupLower(-1); }
  void shifttostadium();

 private:
  void stepUpper(int delta);
  void stepLower(int delta);
  void stepCupUpper(int delta);
  void stepCupLower(int delta);
};

}  // namespace frontend
