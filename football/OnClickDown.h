#pragma once
// The left arrow's companion of OnClickUp. Its click does nothing: the left arrow steps its
// picker back through a direct binding of SelectTeamManager.Down.

#include "engine/core/Component.h"

namespace football {

class SelectTeamManager;

class OnClickDown : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<OnClickDown>& t);
  pitch::Ref<SelectTeamManager> selectTeamManager;

  void OnClick() {}
};

}  // namespace football
