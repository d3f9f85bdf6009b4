/*
 * Builds the row of team buttons once, at start, by copying a template for each team that TeamData
 * holds at that moment. TeamData must have been filled by then, since teams added later get no
 * panel.
 */
#include "cricket/TeamListPanel.h"

#include "cricket/TeamData.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "kit/UtilityExtensions.h"

namespace cricket {

using namespace pitch;

void TeamListPanel::reflect(TypeBuilder<TeamListPanel>& t) {
  t.base<kit::QuarnelBehaviour>();
  t.field("teamPanelTemplate", &TeamListPanel::teamPanelTemplate);
  t.field("panels", &TeamListPanel::panels);
}

void TeamListPanel::start() {
  TeamPanel* tpl = teamPanelTemplate.get();
  const int count = TeamData::single ? TeamData::single->teamCount() : 0;
  // Slot i belongs to team i. A copy that fails leaves its slot empty and a gap in the row, so the
  // later panels keep their index.
  panels.assign(static_cast<size_t>(count), {});
  if (!tpl) return;
  Transform* parent = transform();
  for (int i = 0; i < count; ++i) {
    TeamPanel* copy = kit::UtilityExtensions::Instantiate(tpl);
    if (!copy) continue;
    copy->transform()->setParent(parent, false);
    copy->transform()->setLocalScale(Vec3::one());
    float width = 0;
    if (auto* r = copy->getComponent<ui::RectTransform>()) width = r->rect().width;
    // Half a width is added to each step: at width 200 the panels stand at x = 100, 300, 500.
    copy->transform()->setLocalPosition({width * static_cast<float>(i) + width * 0.5f, 0, 0});
    copy->SetDisplayedTeam(i);
    panels[static_cast<size_t>(i)] = copy;
  }
  // Hidden at once so it never shows for the rest of this frame.
  tpl->gameObject()->setActive(false);
  world().destroy(tpl->gameObject());
}

}  // namespace cricket
