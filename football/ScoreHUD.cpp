/*
 * Copies the controller's two scores into the text on the same object, rewriting it only when
 * either number has changed.
 */
#include "football/ScoreHUD.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "football/CoreGame.h"

namespace football {

void ScoreHUD::reflect([[maybe_unused]] pitch::TypeBuilder<ScoreHUD>& t) { t.field("coreGame", &ScoreHUD::coreGame); }

void ScoreHUD::start() { coreGame = world().findObjectOfType<CoreGame>(); }

void ScoreHUD::lateUpdate() {
  CoreGame* game = coreGame.get();
  auto* text = getComponent<pitch::ui::Text>();
  if (!game || !text) return;
  // The shown values start at -1, so even 0-0 differs and is written on the first frame with both
  // controller and text.
  if (game->score_local == shownLocal_ && game->score_visiting == shownVisiting_) return;
  shownLocal_ = game->score_local;
  shownVisiting_ = game->score_visiting;
  text->text = std::to_string(shownLocal_) + "    " + std::to_string(shownVisiting_);
}

}  // namespace football
