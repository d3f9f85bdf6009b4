/*
 * Steps through pictures for two match options. Each handler only chooses a direction, an array
 * and the image to change, and stepPicture does the rest.
 */
#include "frontend/matchsetting.h"

#include "engine/core/Registry.h"
#include "engine/render/TextureGen.h"
#include "engine/ui/Image.h"
#include "frontend/PictureSteps.h"

namespace frontend {

void matchsetting::reflect([[maybe_unused]] pitch::TypeBuilder<matchsetting>& t) {
  t.field("Difficulty", &matchsetting::Difficulty);
  t.field("Overs", &matchsetting::Overs);
  t.field("difficultyarray", &matchsetting::difficultyarray);
  t.field("oversarray", &matchsetting::oversarray);
  t.field("index", &matchsetting::index);
  t.handler("DifficultyNext", &matchsetting::DifficultyNext);
  t.handler("DifficultyPrevious", &matchsetting::DifficultyPrevious);
  t.handler("OversNext", &matchsetting::OversNext);
  t.handler("OversPrevious", &matchsetting::OversPrevious);
}

// All four handlers pass the same index, so difficulty and overs have no separate positions. Code
// that reads index can't tell from it which of the two was stepped last.
void matchsetting::DifficultyNext() { stepPicture(index, +1, difficultyarray, Difficulty); }
void matchsetting::DifficultyPrevious() { stepPicture(index, -1, difficultyarray, Difficulty); }
void matchsetting::OversNext() { stepPicture(index, +1, oversarray, Overs); }
void matchsetting::OversPrevious() { stepPicture(index, -1, oversarray, Overs); }

}  // namespace frontend
