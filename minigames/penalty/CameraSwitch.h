#pragma once
// Switches between the front (kicker's) view and the back camera object: front false activates
// the back camera object, front true deactivates it.

#include "engine/core/Component.h"

namespace minigames::penalty {

class CameraSwitch : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<CameraSwitch>& t);
  pitch::Ref<pitch::GameObject> backCamera;
  bool front = true;

  static CameraSwitch* current();
  void setFront(bool f);

  void awake() override;
  void onDestroy() override;
};

}  // namespace minigames::penalty
