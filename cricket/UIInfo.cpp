/*
 * Holds the scene references for the innings displays and builds the rows of the batting card.
 * Init copies the row template, stacks the copies from the top of the container and keeps them in
 * `batterPanels`, where slot i is row i. The template is used up in the process, so Init is a
 * one-time step that must come before anything reads the rows.
 */
#include "cricket/UIInfo.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureGen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/UtilityExtensions.h"

namespace cricket {

using namespace pitch;

// Accepting null lets callers pass optional scene references straight from get().
void setShown(GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}

// Each string is the name under which a member is bound, so a renamed or added member needs its
// line here changed too.
void UIInfo::describe(StructFields<UIInfo>& f) {
  f.field("teamName", &UIInfo::teamName);
  f.field("opposingTeamName", &UIInfo::opposingTeamName);
  f.field("currentBatter", &UIInfo::currentBatter);
  f.field("otherBatter", &UIInfo::otherBatter);
  f.field("bowler", &UIInfo::bowler);
  f.field("overStatus", &UIInfo::overStatus);
  f.field("currentRuns", &UIInfo::currentRuns);
  f.field("scoreThisHit", &UIInfo::scoreThisHit);
  f.field("teamShorthandName", &UIInfo::teamShorthandName);
  f.field("opposingTeamShorthandName", &UIInfo::opposingTeamShorthandName);
  f.field("requiredRuns", &UIInfo::requiredRuns);
  f.field("numberOut", &UIInfo::numberOut);
  f.field("runRate", &UIInfo::runRate);
  f.field("runsPerBowl", &UIInfo::runsPerBowl);
  f.field("numberGameWins", &UIInfo::numberGameWins);
  f.field("numberGameLosses", &UIInfo::numberGameLosses);
  f.field("currentBatterScore", &UIInfo::currentBatterScore);
  f.field("otherBatterScore", &UIInfo::otherBatterScore);
  f.field("requiredBatterPanels", &UIInfo::requiredBatterPanels);
  f.field("batterPanelContainer", &UIInfo::batterPanelContainer);
  f.field("batterPanelTemplate", &UIInfo::batterPanelTemplate);
  f.field("batOrderDisplayControl", &UIInfo::batOrderDisplayControl);
  f.field("gameplayDisplayControl", &UIInfo::gameplayDisplayControl);
  f.field("betweenPoolMatchesEnable", &UIInfo::betweenPoolMatchesEnable);
  f.field("betweenFinalsMatchesEnable", &UIInfo::betweenFinalsMatchesEnable);
  f.field("ingameScoreboardEnable", &UIInfo::ingameScoreboardEnable);
  f.field("enableToShowOut", &UIInfo::enableToShowOut);
  f.field("enableToShowWin", &UIInfo::enableToShowWin);
  f.field("enableToShowLoss", &UIInfo::enableToShowLoss);
  f.field("enableToShowCompleteVictory", &UIInfo::enableToShowCompleteVictory);
  f.field("outColor", &UIInfo::outColor);
  f.field("inColor", &UIInfo::inColor);
  f.field("enableWhileMenuOpen", &UIInfo::enableWhileMenuOpen);
  f.field("wicketImage", &UIInfo::wicketImage);
  f.field("wicketNormal", &UIInfo::wicketNormal);
  f.field("wicketHit", &UIInfo::wicketHit);
  f.field("batterPanels", &UIInfo::batterPanels);
}

// A negative count is treated as 0. With no rows wanted, or no template, it returns early with the
// template untouched. A second call would empty `batterPanels` but leave the rows already made in
// the container.
void UIInfo::Init() {
  const int n = std::max(0, requiredBatterPanels);
  batterPanels.assign(static_cast<size_t>(n), {});
  BatterPanel* tpl = batterPanelTemplate.get();
  ui::RectTransform* container = batterPanelContainer.get();
  if (!tpl || n == 0) return;
  const auto* tplRect = tpl->getComponent<ui::RectTransform>();
  // The template's margins are read once and written to each row after its anchors, so every row
  // has the same inset within its own band.
  const Vec2 offsetMin = tplRect ? tplRect->offsetMin() : Vec2{};
  const Vec2 offsetMax = tplRect ? tplRect->offsetMax() : Vec2{};
  const float step = 1.0f / static_cast<float>(n);
  float top = 1;
  for (int i = 0; i < n; ++i) {
    BatterPanel* row = kit::UtilityExtensions::Instantiate(tpl);
    if (!row) continue;
    if (container) row->transform()->setParent(container->transform(), false);
    row->transform()->setLocalScale(Vec3::one());
    if (auto* r = row->getComponent<ui::RectTransform>()) {
      // `top` is the edge shared by neighbouring rows: with 4 rows the step is 0.25, so row 0
      // spans 1 to 0.75 and row 1 spans 0.75 to 0.5. Only the vertical anchors change.
      r->setAnchorMax({r->anchorMax.x, top});
      top -= step;
      r->setAnchorMin({r->anchorMin.x, top});
      r->setOffsetMin(offsetMin);
      r->setOffsetMax(offsetMax);
    } else {
      // A row without a rectangle still uses up its band, so the rows below keep their places.
      top -= step;
    }
    setShown(row->enableToHighlight.get(), false);
    batterPanels[static_cast<size_t>(i)] = row;
  }
  // Hidden before it is destroyed, as in TeamListPanel::start. The world is taken from the
  // template because this plain struct has none of its own.
  tpl->gameObject()->setActive(false);
  tpl->world().destroy(tpl->gameObject());
}

}  // namespace cricket
