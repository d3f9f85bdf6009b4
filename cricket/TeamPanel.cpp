/*
 * Links one button to one team by index. SetDisplayedTeam stores the index and draws the team from
 * TeamData; the two handlers later pass that same index to GameManager1 as the chosen side.
 */
#include "cricket/TeamPanel.h"

#include "cricket/GameManager1.h"
#include "cricket/TeamData.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cricket {

using namespace pitch;

void TeamPanel::reflect(TypeBuilder<TeamPanel>& t) {
  t.base<kit::QuarnelBehaviour>();
  t.field("setJerseyColor", &TeamPanel::setJerseyColor);
  t.field("teamName", &TeamPanel::teamName);
  t.field("teamIndex", &TeamPanel::teamIndex);
  t.handler("SetDisplayedTeam", &TeamPanel::SetDisplayedTeam);
  t.handler("SetBattingTeamToThis", &TeamPanel::SetBattingTeamToThis);
  t.handler("SetFieldingTeamToThis", &TeamPanel::SetFieldingTeamToThis);
}

void TeamPanel::SetDisplayedTeam(int index) {
  // Stored before the lookup, so an index without a team is still kept, while the name and colour
  // shown stay as they were.
  teamIndex = index;
  const Team* team = TeamData::single ? TeamData::single->team(index) : nullptr;
  if (!team) return;
  if (teamName) teamName->text = team->name;
  // Despite its name, `setJerseyColor` is the image that gets tinted.
  if (setJerseyColor) setJerseyColor->color = team->jersey;
}

void TeamPanel::SetBattingTeamToThis() {
  if (GameManager1* gm = GameManager1::single.get()) gm->SetBattingTeam(teamIndex);
}

void TeamPanel::SetFieldingTeamToThis() {
  if (GameManager1* gm = GameManager1::single.get()) gm->SetFieldingTeam(teamIndex);
}

}  // namespace cricket
