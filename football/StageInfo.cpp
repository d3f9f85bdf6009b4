/*
 * Rewrites the cup stage's texts and recolours its path of steps, but only when the stage or the
 * language differs from what was last shown.
 */
#include "football/StageInfo.h"

#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "football/MatchCommon.h"
#include "kit/CupPath.h"
#include "kit/Translator.h"

namespace football {

void StageInfo::lateUpdate() {
  const int stage = kit::CupPath::shownStage();
  const int language = kit::Translator::Language();
  // Both remembered values start at -1, so the first frame with a real stage number gets past this
  // test.
  if (stage == shownStage_ && language == shownLanguage_) return;
  shownStage_ = stage;
  shownLanguage_ = language;
  const std::string n = std::to_string(stage);
  football::setText(title.get(), kit::Translator::Text("stage.title." + n));
  football::setText(line.get(), kit::Translator::Text("stage.info." + n));
  const pitch::Color played{0.3f, 0.78f, 0.42f, 1}, now{1, 0.84f, 0.31f, 1}, later{0.35f, 0.4f, 0.5f, 1};
  for (size_t i = 0; i < steps.size(); ++i)
    if (auto* image = steps[i] ? steps[i]->getComponent<pitch::ui::Image>() : nullptr) {
      // Steps count from 1: at stage 3, slots 0 and 1 are played, slot 2 is now and the rest are
      // later.
      const int s = static_cast<int>(i) + 1;
      image->color = s < stage ? played : s == stage ? now : later;
    }
}

void StageInfo::reflect([[maybe_unused]] pitch::TypeBuilder<StageInfo>& t) {
  t.field("title", &StageInfo::title);
  t.field("line", &StageInfo::line);
  t.field("steps", &StageInfo::steps);
}

}  // namespace football
