#pragma once
// Drawing a line with the finger: a press places a copy of `lineInitial` under the pointer, a
// hold drags `lineInitial` along at `kDepth` from the main camera, and a release more than `kDragPixels`
// pixels from the press takes the copy away. Objects on layer `kLineLayer` pass through each other.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace frontend {

class GameManager : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<GameManager>& t);
  static constexpr int kLineLayer = 8;
  static constexpr float kDepth = 5;
  static constexpr float kDragPixels = 20;
  pitch::Ref<pitch::GameObject> lineInitial;
  pitch::Ref<pitch::GameObject> lineTmp;
  pitch::Vec3 mouseStart;
  pitch::Vec3 mouseEnd;
  float hSliderValue = 25;

  void start() override;
  void update() override;
};

}  // namespace frontend
