#include "frontend/TypeWriterEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "kit/Translator.h"

namespace frontend {

void TypeWriterEffect::reflect(pitch::TypeBuilder<TypeWriterEffect>& t) {
  t.field("delay", &TypeWriterEffect::delay);
  t.field("fullText", &TypeWriterEffect::fullText);
  t.field("currentText", &TypeWriterEffect::currentText);
  t.field("shown", &TypeWriterEffect::shown);
}

void TypeWriterEffect::start() {
  started_ = true;
  startRoutine(showText());
}

void TypeWriterEffect::onEnable() {
  // Put away in the middle of its typing (a page closed over it), it comes back whole.
  if (!started_) return;
  const std::string whole = kit::Translator::TextIfKey(fullText);
  if (currentText != whole) {
    currentText = whole;
    write();
  }
}

void TypeWriterEffect::write() {
  if (auto* label = getComponent<pitch::ui::Text>()) label->text = currentText;
  if (auto* mesh = getComponent<pitch::TextMesh>()) mesh->text = currentText;
}

pitch::Routine TypeWriterEffect::showText() {
  // A letter is a whole UTF-8 sequence, so an accented title never shows half a character.
  // A key of the game's text table types out in the player's language.
  const std::string whole = kit::Translator::TextIfKey(fullText);
  size_t end = 0;
  for (;;) {
    currentText.assign(whole, 0, end);
    ++shown;
    write();
    co_await pitch::WaitSeconds{delay};
    if (end >= whole.size()) break;
    ++end;
    while (end < whole.size() && (static_cast<unsigned char>(whole[end]) & 0xC0) == 0x80) ++end;
  }
}

}  // namespace frontend
