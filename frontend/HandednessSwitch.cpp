/*
 * Flips a stored setting and words it on a label. Show records the language and setting it drew,
 * and lateUpdate compares them with the current ones, so a change made elsewhere also reaches the
 * label, while an unchanged frame builds no text.
 */
#include "frontend/HandednessSwitch.h"

#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "kit/Handedness.h"
#include "kit/Translator.h"

namespace frontend {

void HandednessSwitch::reflect(pitch::TypeBuilder<HandednessSwitch>& t) {
  t.field("label", &HandednessSwitch::label);
  t.handler("Toggle", &HandednessSwitch::Toggle);
}

void HandednessSwitch::Toggle() {
  kit::setLeftHanded(!kit::leftHanded());
  Show();
}

void HandednessSwitch::Show() {
  language_ = kit::Translator::Language();
  shownOn_ = kit::leftHanded();
  if (pitch::ui::Text* t = label.get())
    t->text =
        kit::Translator::Text("settings.leftHanded",
                              {kit::Translator::Text(shownOn_ ? "settings.leftHanded.on" : "settings.leftHanded.off")});
}

void HandednessSwitch::lateUpdate() {
  if (language_ != kit::Translator::Language() || shownOn_ != kit::leftHanded()) Show();
}

}  // namespace frontend
