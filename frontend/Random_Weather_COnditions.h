#pragma once
// Picks the weather: one of `weathers` (clear, rain, fog, ...) is switched on when it starts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace frontend {

class Random_Weather_COnditions : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Random_Weather_COnditions>& t);
  std::vector<pitch::Ref<pitch::GameObject>> weathers;
  int chosen = -1;
  void start() override;
};

}  // namespace frontend
