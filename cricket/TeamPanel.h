#pragma once
// One team's button in the side pickers: the team's name and a shirt in its jersey colour; its
// handlers make the team the batting or the fielding side.

#include "engine/core/Component.h"
#include "kit/QuarnelBehaviour.h"

namespace pitch::ui {
class Image;
class Text;
}  // namespace pitch::ui

namespace cricket {

class TeamPanel : public kit::QuarnelBehaviour {
 public:
  static void reflect(pitch::TypeBuilder<TeamPanel>& t);
  pitch::Ref<pitch::ui::Image> setJerseyColor;
  pitch::Ref<pitch::ui::Text> teamName;
  int teamIndex = 0;

  void SetDisplayedTeam(int index);
  void SetBattingTeamToThis();
  void SetFieldingTeamToThis();
};

}  // namespace cricket
