/*
 * Each time its object is enabled, writes the two notes and shows or hides them, judging a win by
 * SimpleMatchLogic's class-wide score; a draw counts as no win.
 */
#include "minigames/ShootoutResultNotes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/services/Settings.h"
#include "engine/ui/Text.h"
#include "kit/Translator.h"
#include "minigames/SimpleMatchLogic.h"

namespace minigames {

void ShootoutResultNotes::reflect(pitch::TypeBuilder<ShootoutResultNotes>& t) {
  t.field("reward", &ShootoutResultNotes::reward);
  t.field("levelNote", &ShootoutResultNotes::levelNote);
}

void ShootoutResultNotes::onEnable() {
  if (pitch::ui::Text* r = reward.get()) {
    const bool won = SimpleMatchLogic::MyGoal > SimpleMatchLogic::AiGoal;
    r->text = kit::Translator::Text("shootout.reward", {std::to_string(SimpleMatchLogic::kReward)});
    r->gameObject()->setActive(won);
  }
  if (pitch::ui::Text* n = levelNote.get()) {
    const bool explain = pitch::Settings::getInt(kExplainedKey) == 0;
    n->text = kit::Translator::Text("shootout.levelNote");
    n->gameObject()->setActive(explain);
    // Saved as soon as the note is shown, so the next enabling reads 1 and hides it.
    if (explain) pitch::Settings::setInt(kExplainedKey, 1);
  }
}

}  // namespace minigames
