#pragma once
// What the innings controller (GameManager1) writes to: the in-game scoreboard, the batting card
// and the panels shown between and after innings. Everything is set in the scene except
// `batterPanels`, the card rows that Init() builds from the row template.

#include <string>
#include <vector>

#include "cricket/BatterPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "kit/ShadowTextMesh.h"
#include "kit/UtilityExtensions.h"

namespace pitch {
class SpriteRenderer;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace pitch

namespace cricket {

struct UIInfo {
  template <class T>
  using Ref = pitch::Ref<T>;
  using Text = pitch::ui::Text;

  Ref<Text> teamName;
  Ref<Text> opposingTeamName;
  Ref<Text> currentBatter;
  Ref<Text> otherBatter;
  Ref<Text> bowler;
  Ref<Text> overStatus;
  Ref<Text> currentRuns;
  Ref<Text> scoreThisHit;
  Ref<Text> teamShorthandName;
  Ref<Text> opposingTeamShorthandName;
  Ref<Text> requiredRuns;
  Ref<Text> numberOut;
  Ref<Text> runRate;
  std::vector<Ref<Text>> runsPerBowl;
  Ref<Text> numberGameWins;
  Ref<Text> numberGameLosses;
  Ref<kit::ShadowTextMesh> currentBatterScore;
  Ref<kit::ShadowTextMesh> otherBatterScore;
  int requiredBatterPanels = 11;
  Ref<pitch::ui::RectTransform> batterPanelContainer;
  Ref<BatterPanel> batterPanelTemplate;
  Ref<pitch::GameObject> batOrderDisplayControl;
  Ref<pitch::GameObject> gameplayDisplayControl;
  Ref<pitch::GameObject> betweenPoolMatchesEnable;
  Ref<pitch::GameObject> betweenFinalsMatchesEnable;
  Ref<pitch::GameObject> ingameScoreboardEnable;
  Ref<pitch::GameObject> enableToShowOut;
  Ref<pitch::GameObject> enableToShowWin;
  Ref<pitch::GameObject> enableToShowLoss;
  Ref<pitch::GameObject> enableToShowCompleteVictory;
  pitch::Color outColor = kit::UtilityExtensions::Desaturated(pitch::Color::red(), 1);
  pitch::Color inColor{1, 1, 1, 1};
  std::vector<Ref<pitch::Component>> enableWhileMenuOpen;
  Ref<pitch::SpriteRenderer> wicketImage;
  pitch::SpritePtr wicketNormal;
  pitch::SpritePtr wicketHit;
  std::vector<Ref<BatterPanel>> batterPanels;

  // Builds `requiredBatterPanels` card rows in the container, row 0 at the top, each an equal
  // band of its height, and removes the template.
  void Init();

  static void describe(pitch::StructFields<UIInfo>& f);
};

// Shows or hides a scene object when there is one.
void setShown(pitch::GameObject* object, bool shown);

}  // namespace cricket
