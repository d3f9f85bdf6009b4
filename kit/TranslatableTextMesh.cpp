/*
 * Writes a Translatable's text into a text component and writes it again at each language change.
 * start() finds the text and subscribes, Refresh() does the writing and onDestroy() unsubscribes.
 */
#include "kit/TranslatableTextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Text.h"

namespace kit {

using namespace pitch;

template <class TextType>
void TranslatedText<TextType>::start() {
  myText = gameObject()->template getComponentInChildren<TextType>(true);
  if (!myText) {
    log::error("Text mesh not found");
    world().destroy(this);
    return;
  }
  Refresh();
  // The listener holds this, so onDestroy() must take it off before the component goes. token_
  // stays 0 when no text was found.
  token_ = Translator::onLanguageChanged().add([this] { Refresh(); });
}

template <class TextType>
void TranslatedText<TextType>::onDestroy() {
  if (token_) Translator::onLanguageChanged().remove(token_);
  token_ = 0;
}

// Does nothing while myText is unset: SetArgs() called before start() just stores the arguments,
// and start() then shows them.
template <class TextType>
void TranslatedText<TextType>::Refresh() {
  if (TextType* t = myText.get()) t->text = value.WithArgs(args);
}

// The template's bodies are in this file, so a further text type needs its own line here to link.
template class TranslatedText<TextMesh>;
template class TranslatedText<ui::Text>;
template class TranslatedText<ui::ScreenTexture>;

void TranslatableTextMesh::reflect(TypeBuilder<TranslatableTextMesh>& t) {
  t.field("value", &TranslatableTextMesh::value);
  t.field("args", &TranslatableTextMesh::args);
  t.handler("Refresh", &TranslatableTextMesh::Refresh);
}

void TranslatableText::reflect(TypeBuilder<TranslatableText>& t) {
  t.field("value", &TranslatableText::value);
  t.field("args", &TranslatableText::args);
  t.handler("Refresh", &TranslatableText::Refresh);
}

void TranslatableScreenText::reflect(TypeBuilder<TranslatableScreenText>& t) {
  t.field("value", &TranslatableScreenText::value);
  t.field("args", &TranslatableScreenText::args);
  t.handler("Refresh", &TranslatableScreenText::Refresh);
}

}  // namespace kit
