/*
 * Keeps the choice screen in step with GameManager1 by polling: each update reads the chosen teams
 * and the mode, compares them with the values last shown, and rewrites only what differs. Nothing
 * is sent back to the game manager.
 */
#include "cricket/SideChoiceDisplay.h"

#include "cricket/GameManager1.h"
#include "cricket/TeamListPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/Translator.h"

namespace cricket {

using namespace pitch;

void SideChoiceDisplay::reflect(TypeBuilder<SideChoiceDisplay>& t) {
  t.field("battingChoice", &SideChoiceDisplay::battingChoice);
  t.field("fieldingChoice", &SideChoiceDisplay::fieldingChoice);
  t.field("singleButton", &SideChoiceDisplay::singleButton);
  t.field("tournamentButton", &SideChoiceDisplay::tournamentButton);
  t.field("startButton", &SideChoiceDisplay::startButton);
  t.field("opponentRow", &SideChoiceDisplay::opponentRow);
  t.field("playHint", &SideChoiceDisplay::playHint);
  t.field("battingList", &SideChoiceDisplay::battingList);
  t.field("fieldingList", &SideChoiceDisplay::fieldingList);
  t.field("chosenColor", &SideChoiceDisplay::chosenColor);
  t.field("otherColor", &SideChoiceDisplay::otherColor);
}

// With -1 for `chosen`, the mark goes off on each panel that stands for a real team. A panel
// without a "Selected" child is passed over.
void SideChoiceDisplay::outline(TeamListPanel* list, int chosen) {
  if (!list) return;
  for (const Ref<TeamPanel>& p : list->panels) {
    if (!p) continue;
    if (Transform* mark = p->transform()->find("Selected")) mark->gameObject()->setActive(p->teamIndex == chosen);
  }
}

void SideChoiceDisplay::update() {
  GameManager1* gm = GameManager1::single.get();
  if (!gm) return;
  // An index is kept only if its team exists, so `batting >= 0` below also means that playerTeam()
  // can be read for its name.
  const int batting = gm->playerTeam() ? gm->playerTeamIndex : -1;
  // The batting side is no opponent: that choice stands for a random one (StartGame draws it).
  const int fielding = gm->fieldTeam() && gm->fieldTeamIndex != batting ? gm->fieldTeamIndex : -1;
  const int mode = gm->isTourney ? 1 : 0;
  // A new language writes every choice again.
  if (kit::Translator::Language() != shownLanguage_) {
    // -2 equals neither a team index nor the -1 of no choice, so both blocks below run again in
    // this same update.
    shownLanguage_ = kit::Translator::Language();
    shownBatting_ = shownFielding_ = -2;
  }
  if (batting != shownBatting_) {
    shownBatting_ = batting;
    showText(battingChoice.get(), batting >= 0 ? gm->playerTeam()->name : kit::Translator::Text("cricket.chooseTeam"));
    outline(battingList.get(), batting);
    if (startButton) startButton->interactable = batting >= 0;
    if (GameObject* hint = playHint.get()) hint->setActive(batting < 0);
  }
  // The mode matters here too, since a tournament replaces the opponent's name with another text.
  // With fieldTeamIndex 3, a switch to the tournament leaves `fielding` at 3, and the mode alone
  // brings the rewrite.
  if (fielding != shownFielding_ || mode != shownMode_) {
    shownFielding_ = fielding;
    outline(fieldingList.get(), fielding);
    if (mode == 1)
      showText(fieldingChoice.get(), kit::Translator::Text("cricket.opponentsDrawn"));
    else
      showText(fieldingChoice.get(), fielding >= 0 ? kit::Translator::Text("cricket.opponent", {gm->fieldTeam()->name})
                                                   : kit::Translator::Text("cricket.opponentRandom"));
  }
  // Has to follow the opponent block: storing shownMode_ any earlier would hide the change of mode
  // from that block's test.
  if (mode != shownMode_) {
    shownMode_ = mode;
    if (singleButton) singleButton->color = mode == 0 ? chosenColor : otherColor;
    if (tournamentButton) tournamentButton->color = mode == 1 ? chosenColor : otherColor;
    if (GameObject* row = opponentRow.get()) row->setActive(mode == 0);
  }
}

}  // namespace cricket
