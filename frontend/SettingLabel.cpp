/*
 * Keeps a Text in step with one settings key by polling it each frame. update() reads the raw
 * value and compares it with the last one seen, and shown() turns it into display text only when
 * the value or the language has changed.
 */
#include "frontend/SettingLabel.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/services/Settings.h"
#include "engine/ui/Text.h"
#include "kit/Translator.h"

namespace frontend {

void SettingLabel::reflect([[maybe_unused]] pitch::TypeBuilder<SettingLabel>& t) {
  t.field("key", &SettingLabel::key);
  t.field("fallback", &SettingLabel::fallback);
  t.field("tablePrefix", &SettingLabel::tablePrefix);
  t.field("upperCase", &SettingLabel::upperCase);
}

std::string SettingLabel::shown(const std::string& value) const {
  std::string out = value.empty() ? fallback : value;
  // The lookup comes before the upper-casing, so the table is asked for "team.Germany" and not
  // "team.GERMANY". A fallback goes through the table too.
  if (!tablePrefix.empty() && !out.empty()) {
    const std::shared_ptr<kit::Translator> table = kit::Translator::game();
    if (table && table->indexOf(tablePrefix + out) >= 0) out = kit::Translator::Text(tablePrefix + out);
  }
  // Letters beyond ASCII ("ó" of a translated name) keep their case rather than break apart.
  if (upperCase)
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

void SettingLabel::update() {
  std::string value = pitch::Settings::getString(key);
  // A number (the coin balance) shows as its decimal text.
  if (value.empty() && pitch::Settings::hasKey(key)) value = std::to_string(pitch::Settings::getInt(key));
  const int language = kit::Translator::Language();
  // `last_` starts as "\x01", so even an empty first value differs from it and the fallback gets
  // written.
  if (value == last_ && language == language_) return;
  last_ = value;
  language_ = language;
  if (auto* label = getComponent<pitch::ui::Text>()) label->text = shown(value);
}

}  // namespace frontend
