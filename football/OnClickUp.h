#pragma once
// The right arrow of a team picker: a click steps its picker forward. It can also reveal a panel
// that the scene draws at scale 0.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace football {

class SelectTeamManager;

class OnClickUp : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<OnClickUp>& t);
  pitch::Ref<SelectTeamManager> selectTeamManager;
  pitch::Ref<pitch::GameObject> rawimage;

  void OnClick();
  void enablepanel();
};

}  // namespace football
