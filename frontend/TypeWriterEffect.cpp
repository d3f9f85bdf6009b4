/*
 * Reveals a text step by step from a routine begun in start. Each pass cuts a prefix of fullText
 * into currentText, and write copies it to whichever label the object has, interface text, world
 * mesh or both.
 */
#include "frontend/TypeWriterEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

namespace frontend {

void TypeWriterEffect::reflect(pitch::TypeBuilder<TypeWriterEffect>& t) {
  t.field("delay", &TypeWriterEffect::delay);
  t.field("fullText", &TypeWriterEffect::fullText);
  t.field("currentText", &TypeWriterEffect::currentText);
  t.field("shown", &TypeWriterEffect::shown);
}

void TypeWriterEffect::start() { startRoutine(showText()); }

void TypeWriterEffect::write() {
  if (auto* label = getComponent<pitch::ui::Text>()) label->text = currentText;
  if (auto* mesh = getComponent<pitch::TextMesh>()) mesh->text = currentText;
}

pitch::Routine TypeWriterEffect::showText() {
  // A letter is a whole UTF-8 sequence, so an accented title never shows half a character.
  size_t end = 0;
  // The end test follows the write and the wait, so the whole text is shown before the loop ends:
  // "Hi" gives "", "H", "Hi" and leaves shown at 3.
  for (;;) {
    currentText.assign(fullText, 0, end);
    ++shown;
    write();
    co_await pitch::WaitSeconds{delay};
    if (end >= fullText.size()) break;
    ++end;
    while (end < fullText.size() && (static_cast<unsigned char>(fullText[end]) & 0xC0) == 0x80) ++end;
  }
}

}  // namespace frontend
