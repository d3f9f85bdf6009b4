#pragma once
// Lays out one TeamPanel per team in a single row from this panel's origin, in file order, left
// to right, copied from a template that is removed afterwards.

#include <vector>

#include "cricket/TeamPanel.h"

namespace cricket {

class TeamListPanel : public kit::QuarnelBehaviour {
 public:
  static void reflect(pitch::TypeBuilder<TeamListPanel>& t);
  pitch::Ref<TeamPanel> teamPanelTemplate;
  std::vector<pitch::Ref<TeamPanel>> panels;

  void start() override;
};

}  // namespace cricket
