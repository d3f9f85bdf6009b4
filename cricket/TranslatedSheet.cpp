/*
 * Builds a texture description from the translator's current language and hands that texture to
 * the sprite sheet on the same object, once on waking and again on each language change until the
 * component is destroyed.
 */
#include "cricket/TranslatedSheet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/TextureGen.h"
#include "engine/services/Locale.h"
#include "kit/SpriteSheet.h"
#include "kit/Translator.h"

namespace cricket {

using namespace pitch;

void TranslatedSheet::reflect(TypeBuilder<TranslatedSheet>& t) {
  t.field("picture", &TranslatedSheet::picture);
  t.handler("Refresh", &TranslatedSheet::Refresh);
}

std::string TranslatedSheet::descriptionFor(int language) const {
  const auto table = kit::Translator::game();
  const auto spoken = static_cast<SystemLanguage>(language);
  // English keeps the picture's own description, so it is the one picture every language
  // without words of its own shares.
  if (spoken == SystemLanguage::English || !table || !table->hasLanguage(language)) return picture;
  return picture + ":" + std::string(languageName(spoken));
}

void TranslatedSheet::Refresh() {
  kit::SpriteSheet* sheet = getComponent<kit::SpriteSheet>();
  if (!sheet || picture.empty()) return;
  const std::string wanted = descriptionFor(kit::Translator::Language());
  // Comparing descriptions saves cutting the sheet again when two languages share a picture or
  // Refresh is called twice.
  if (sheet->sourceTexture && sheet->sourceTexture->description == wanted) return;
  sheet->setSourceTexture(textures::get(wanted));
}

void TranslatedSheet::awake() {
  Refresh();
  token_ = kit::Translator::onLanguageChanged().add([this] { Refresh(); });
}

void TranslatedSheet::onDestroy() {
  // The callback holds this component's pointer, so it must be gone before the component is. A
  // token of 0 means nothing is registered.
  if (token_) kit::Translator::onLanguageChanged().remove(token_);
  token_ = 0;
}

}  // namespace cricket
