/*
 * Ties a picture picker to the stored difficulty by polling. At start the stored level is copied
 * into the picker's index and pictures; after that, update compares the index with shown_ and,
 * once it has moved, stores the new level's name and relabels.
 */
#include "frontend/DifficultySetting.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/services/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/matchsetting.h"

namespace frontend {

namespace {
constexpr const char* kKey = "LevelOfDifficulty";
}

void DifficultySetting::reflect([[maybe_unused]] pitch::TypeBuilder<DifficultySetting>& t) {
  t.field("picker", &DifficultySetting::picker);
  t.field("label", &DifficultySetting::label);
  t.field("levels", &DifficultySetting::levels);
}

void DifficultySetting::start() {
  matchsetting* p = picker.get();
  if (!p) return;
  // The match's own default when nothing is stored.
  const std::string stored = pitch::Settings::getString(kKey, "Medium");
  const auto it = std::find(levels.begin(), levels.end(), stored);
  // A stored name missing from levels falls back to position 0; with the default list "Hard" gives
  // 2.
  p->index = it == levels.end() ? 0 : static_cast<int>(it - levels.begin());
  const size_t i = static_cast<size_t>(p->index);
  // A picture list shorter than levels leaves its picture unchanged.
  if (pitch::ui::Image* d = p->Difficulty.get(); d && i < p->difficultyarray.size())
    d->setSprite(p->difficultyarray[i]);
  if (pitch::ui::Image* o = p->Overs.get(); o && i < p->oversarray.size()) o->setSprite(p->oversarray[i]);
  // Recorded here so that the first update does not take the restored index for a step and store
  // it again.
  shown_ = p->index;
  showName();
}

void DifficultySetting::showName() {
  pitch::ui::Text* t = label.get();
  if (t && shown_ >= 0 && static_cast<size_t>(shown_) < levels.size()) t->text = levels[static_cast<size_t>(shown_)];
}

void DifficultySetting::update() {
  const matchsetting* p = picker.get();
  if (!p || p->index == shown_) return;
  shown_ = p->index;
  // An index outside levels stores nothing, and the label keeps its last name.
  if (shown_ >= 0 && static_cast<size_t>(shown_) < levels.size())
    pitch::Settings::setString(kKey, levels[static_cast<size_t>(shown_)]);
  showName();
}

}  // namespace frontend
