/*
 * Fills the full-time panel once, on the first late update that finds it scaled above zero. Until
 * then the start step keeps the crowd, the cheer and the highlights button hidden and looks up the
 * match object. The fill copies the clock text, turns the match statistics into scorer lists and
 * value columns, switches those objects on where they apply, hides other graphics and finally lays
 * out the buttons.
 */
#include "football/FullTimePanel.h"

#include <string>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "football/CoreGame.h"
#include "football/MatchCommon.h"
#include "football/MatchRecorder.h"
#include "football/MatchStats.h"
#include "kit/Translator.h"

namespace football {

namespace {

// Keeps what follows the last space, so "Ann Lee" gives "Lee"; a name without a space comes back
// whole.
std::string surname(const std::string& name) {
  const size_t space = name.rfind(' ');
  return space == std::string::npos ? name : name.substr(space + 1);
}

void show(const pitch::Ref<pitch::GameObject>& go, bool visible) {
  if (go) go->setActive(visible);
}

}  // namespace

// Builds one line per goal whose local flag matches, in the order of stats.goals, such as "Lee
// 12'". The line break goes before each entry but the first, so no goals gives an empty string.
std::string FullTimePanel::scorerLines(const MatchStats& stats, bool local) {
  std::string out;
  for (const MatchStats::GoalEntry& g : stats.goals) {
    if (g.local != local) continue;
    if (!out.empty()) out += '\n';
    out += surname(g.scorer) + " " + std::to_string(g.minute) + "'";
    if (g.ownGoal) out += " " + kit::Translator::Text("match.ownGoal");
  }
  return out;
}

void FullTimePanel::start() {
  core_ = world().findObjectOfType<CoreGame>();
  show(crowd, false);
  show(championsCheer, false);
  show(highlightsButton, false);
}

void FullTimePanel::lateUpdate() {
  // shown_ is set before filling and not cleared here, so later frames leave the panel as it was
  // filled.
  if (shown_ || transform()->localScale().x <= 0) return;
  shown_ = true;
  fill();
}

void FullTimePanel::fill() {
  if (matchClock && clock)
    if (const auto* t = matchClock->getComponent<pitch::ui::Text>()) football::setText(clock.get(), t->text);
  const CoreGame* game = core_.get();
  const MatchStats* stats = game ? game->stats.get() : nullptr;
  if (stats) {
    football::setText(localScorers.get(), scorerLines(*stats, true));
    football::setText(visitScorers.get(), scorerLines(*stats, false));
    for (bool local : {true, false}) {
      const MatchStats::Side& s = stats->side(local);
      // The order here must match the order of the texts in localValues and visitValues; a shorter
      // list drops the last values.
      const std::string values[] = {std::to_string(s.shots), std::to_string(s.onTarget), std::to_string(s.passes),
                                    std::to_string(s.tackles), std::to_string(stats->possession(local)) + "%"};
      const auto& texts = local ? localValues : visitValues;
      for (size_t i = 0; i < texts.size() && i < std::size(values); ++i) football::setText(texts[i].get(), values[i]);
    }
  }
  const MatchRecorder* recorder = world().findObjectOfType<MatchRecorder>();
  // Must come before stackButtons, which gives inactive buttons no place.
  show(highlightsButton, recorder && !recorder->goals().empty());
  show(crowd, true);
  show(championsCheer, champions && champions->activeInHierarchy());
  // Out of sight only: what runs on them (the match clock) goes on.
  std::vector<pitch::ui::Graphic*> graphics;
  for (const pitch::Ref<pitch::GameObject>& go : hidden)
    if (go) go->getComponents<pitch::ui::Graphic>(graphics);
  for (pitch::ui::Graphic* g : graphics) g->setEnabled(false);
  stackButtons();
}

// With buttonsTop 100, buttonsStep 40 and the second of three buttons inactive, the first lands at
// y 100 and the third at 60. Each button keeps its x.
void FullTimePanel::stackButtons() {
  float y = buttonsTop;
  for (const pitch::Ref<pitch::GameObject>& go : buttons) {
    if (!go || !go->activeInHierarchy()) continue;
    if (auto* rt = go->getComponent<pitch::ui::RectTransform>()) rt->setAnchoredPosition({rt->anchoredPosition.x, y});
    y -= buttonsStep;
  }
}

// core_ and shown_ are left out because they are run-time state, set in start and lateUpdate.
void FullTimePanel::reflect([[maybe_unused]] pitch::TypeBuilder<FullTimePanel>& t) {
  t.field("matchClock", &FullTimePanel::matchClock);
  t.field("clock", &FullTimePanel::clock);
  t.field("localScorers", &FullTimePanel::localScorers);
  t.field("visitScorers", &FullTimePanel::visitScorers);
  t.field("localValues", &FullTimePanel::localValues);
  t.field("visitValues", &FullTimePanel::visitValues);
  t.field("highlightsButton", &FullTimePanel::highlightsButton);
  t.field("crowd", &FullTimePanel::crowd);
  t.field("champions", &FullTimePanel::champions);
  t.field("championsCheer", &FullTimePanel::championsCheer);
  t.field("hidden", &FullTimePanel::hidden);
  t.field("buttons", &FullTimePanel::buttons);
  t.field("buttonsTop", &FullTimePanel::buttonsTop);
  t.field("buttonsStep", &FullTimePanel::buttonsStep);
}

}  // namespace football
