#include "frontend/LanguageButton.h"

#include <cctype>
#include <string>

#include "engine/core/Registry.h"
#include "engine/services/Locale.h"
#include "engine/ui/Text.h"
#include "kit/Translator.h"

namespace frontend {

void LanguageButton::reflect(pitch::TypeBuilder<LanguageButton>& t) {
  t.field("label", &LanguageButton::label);
  t.handler("Next", &LanguageButton::Next);
}

void LanguageButton::start() {
  token_ = kit::Translator::onLanguageChanged().add([this] { show(); });
  show();
}

void LanguageButton::onDestroy() {
  if (token_) kit::Translator::onLanguageChanged().remove(token_);
  token_ = 0;
}

void LanguageButton::Next() {
  const std::shared_ptr<kit::Translator> table = kit::Translator::game();
  if (!table) return;
  // The next language after the one in use that has a file of its own, round to the first.
  const int count = static_cast<int>(table->languageFiles.size());
  const int now = kit::Translator::Language();
  for (int step = 1; step <= count; ++step) {
    const int i = (now + step) % count;
    if (table->hasLanguage(i)) {
      kit::Translator::SetPlayerLanguage(static_cast<pitch::SystemLanguage>(i));
      return;
    }
  }
}

void LanguageButton::show() {
  pitch::ui::Text* text = label.get();
  if (!text) return;
  // A language without texts of its own reads in English, and the button says so.
  const std::shared_ptr<kit::Translator> table = kit::Translator::game();
  const int now = kit::Translator::Language();
  const bool own = table && table->hasLanguage(now);
  std::string code(own ? pitch::languageCode(static_cast<pitch::SystemLanguage>(now)) : "en");
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  text->text = code.empty() ? "EN" : code;
}

}  // namespace frontend
