#pragma once
// A figure that runs after its target: it always faces the target (heading only), decides once
// a second whether to run (farther than `kRunFrom` units) and then runs at `rate` units per frame,
// sprinting when far behind; otherwise it stands at rest.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace minigames::drill {

class SmoothFollow : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<SmoothFollow>& t);
  static constexpr float kRunFrom = 11;
  static constexpr float kFar = 40, kBehind = 15;
  static constexpr float kSprint = 4, kJog = 0.2f;

  pitch::Ref<pitch::Transform> target;
  float distance = 0;
  bool run = false;
  float rate = 0.1f;

  void start() override;
  void update() override;

 private:
  pitch::Routine check();
};

}  // namespace minigames::drill
