/*
 * Writes a random tip into the Text component on its own object.
 */
#include "cricket/TipsTeller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

namespace cricket {

using namespace pitch;

void TipsTeller::reflect(TypeBuilder<TipsTeller>& t) { t.field("s", &TipsTeller::s); }

void TipsTeller::onEnable() {
  auto* text = getComponent<ui::Text>();
  // An empty list has no index to draw, so the text is then left alone.
  if (!text || s.empty()) return;
  text->text = "Tip : " + s[static_cast<size_t>(random::range(0, static_cast<int>(s.size())))];
}

}  // namespace cricket
