/*
 * Plays the figure's animation each time this component is enabled, unless the optional text
 * filter rejects it.
 */
#include "cricket/SignalOnShow.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "kit/AnimatedSprite.h"

namespace cricket {

using namespace pitch;

void SignalOnShow::reflect(TypeBuilder<SignalOnShow>& t) {
  t.field("figure", &SignalOnShow::figure);
  t.field("animation", &SignalOnShow::animation);
  t.field("onlyWhenText", &SignalOnShow::onlyWhenText);
  t.field("textIs", &SignalOnShow::textIs);
}

void SignalOnShow::onEnable() {
  kit::AnimatedSprite* f = figure.get();
  if (!f) return;
  // The match is exact and made once, so the text must be set before the display is shown.
  if (const ui::Text* t = onlyWhenText.get())
    if (std::find(textIs.begin(), textIs.end(), t->text) == textIs.end()) return;
  f->PlayAnimation(animation);
}

}  // namespace cricket
