#pragma once
// The aim line: a row of dots along the path the ball would take for the swipe so far, shown
// while the finger moves. The dots are children made when the line wakes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace minigames::penalty {

class AimLine : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<AimLine>& t);
  int dots = 14;
  float dotSize = 0.12f;
  pitch::MaterialPtr material;  // of the dots; a translucent white when none is set

  // Spreads the dots evenly along the path (a polyline in world space) and shows them.
  void show(const std::vector<pitch::Vec3>& path);
  void hide();
  bool shown() const { return shown_; }

  void awake() override;

 private:
  std::vector<pitch::Ref<pitch::GameObject>> dots_;
  bool shown_ = false;
};

}  // namespace minigames::penalty
