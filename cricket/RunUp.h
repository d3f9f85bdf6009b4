#pragma once
// Carries the bowler from the top of the run-up toward the crease while it is enabled. The
// bowler's "Pitch" animation drives it with messages: "BackToMark" and "EnableBehaviour RunUp"
// as the run-up starts, "DisableBehaviour RunUp" as the front foot lands.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace cricket {

class RunUp : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<RunUp>& t);
  pitch::Vec3 mark;    // where the run-up starts
  pitch::Vec3 crease;  // where the delivery stride lands
  float speed = 8;     // units per second

  void BackToMark();
  void update() override;
};

}  // namespace cricket
