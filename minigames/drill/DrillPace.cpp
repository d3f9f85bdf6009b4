/*
 * Each press flips the pace, sends the pause menu's object the matching message, gives the shooter
 * its new scale and relabels the button.
 */
#include "minigames/drill/DrillPace.h"

#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "minigames/drill/ShootTest.h"

namespace minigames::drill {

using namespace pitch;

void DrillPace::reflect(TypeBuilder<DrillPace>& t) {
  t.field("drill", &DrillPace::drill);
  t.field("pauseMenu", &DrillPace::pauseMenu);
  t.field("label", &DrillPace::label);
  t.handler("Toggle", &DrillPace::Toggle);
}

void DrillPace::start() { show(); }

void DrillPace::Toggle() {
  fast_ = !fast_;
  if (GameObject* menu = pauseMenu.get()) menu->sendMessage(fast_ ? "Increasetime" : "Normalime");
  if (ShootTest* d = drill.get()) d->scaleTime = fast_ ? kFast : 1;
  show();
}

void DrillPace::show() {
  // The label names the next press, so it reads ×1 while fast. The escape takes exactly four hex
  // digits, which leaves the last digit as a character of its own.
  if (ui::Text* l = label.get()) l->text = fast_ ? "\u00d71" : "\u00d75";
}

}  // namespace minigames::drill
