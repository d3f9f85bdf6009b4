#pragma once
// "Play again" on the end panel: a friendly, after two seconds of the loading overlay.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace football {

class PlayMatchHUD : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<PlayMatchHUD>& t);
  pitch::Ref<pitch::GameObject> loading;
  pitch::Ref<pitch::Component> lit;  // kept for content; not used

  void OnClick();
  void Nothing() {}

 private:
  pitch::Routine loadMatch();
};

}  // namespace football
