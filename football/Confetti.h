#pragma once
// Paper falling over a user-interface element: small coloured pieces that drift down its
// rectangle, sway and start again at the top, on real time (they fall while the game is
// frozen). The pieces are made the first time the element shows.

#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace pitch::ui {
class RectTransform;
}

namespace football {

class Confetti : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Confetti>& t);
  int count = 70;
  float speed = 120;  // canvas units per second, on average

  void onEnable() override;
  void update() override;

 private:
  struct Piece {
    pitch::ui::RectTransform* rect;
    float x, y, fall, sway, phase;
  };
  std::vector<Piece> pieces_;
  std::minstd_rand random_{20240611u};  // its own draws: the match's random sequence is untouched
  float time_ = 0;
};

}  // namespace football
