#pragma once
// What the shoot-out's result panel adds under "You Won", "You Lose" or "Duel": what a win paid
// ("+250 coins") and, the first time a shoot-out ends on this device, what the "Computer level"
// in the corner is.

#include "engine/core/Component.h"

namespace pitch::ui {
class Text;
}

namespace minigames {

class ShootoutResultNotes : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<ShootoutResultNotes>& t);
  static constexpr const char* kExplainedKey = "ShootoutLevelExplained";
  pitch::Ref<pitch::ui::Text> reward;     // shown after a win only
  pitch::Ref<pitch::ui::Text> levelNote;  // shown once

  void onEnable() override;
};

}  // namespace minigames
