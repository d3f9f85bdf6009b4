#include "cricket/TipsTeller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "kit/Translator.h"

namespace cricket {

using namespace pitch;

void TipsTeller::reflect(TypeBuilder<TipsTeller>& t) { t.field("s", &TipsTeller::s); }

void TipsTeller::onEnable() {
  auto* text = getComponent<ui::Text>();
  if (!text || s.empty()) return;
  const std::string& tip = s[static_cast<size_t>(random::range(0, static_cast<int>(s.size())))];
  // A tip may name an entry of the game's text table, shown in the player's language.
  text->text = kit::Translator::Text("cricket.tip", {kit::Translator::TextIfKey(tip)});
}

}  // namespace cricket
