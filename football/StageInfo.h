#pragma once
// What the cup's stage screen shows of the stage: its title and one line about it, in the
// player's language, and the path of six stages with the ones played, the one to play and the
// ones to come. The stage title the stage's rules write (`SelectTeamManager.Matchname`) stays as
// they write it; this is what the player reads.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace football {

class StageInfo : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<StageInfo>& t);
  pitch::Ref<pitch::GameObject> title;
  pitch::Ref<pitch::GameObject> line;
  std::vector<pitch::Ref<pitch::GameObject>> steps;  // one image per stage, in order

  void lateUpdate() override;

 private:
  int shownStage_ = -1, shownLanguage_ = -1;
};

}  // namespace football
