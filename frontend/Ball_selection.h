#pragma once
// Highlights the chosen ball of the shop: of every preview in `all` only `my` keeps spinning.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace frontend {

class Ball_selection : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<Ball_selection>& t);
  pitch::Ref<pitch::GameObject> my;
  std::vector<pitch::Ref<pitch::GameObject>> all;

  void Selected();
};

}  // namespace frontend
