/*
 * Copies one settings value into the Text on the same object. Each update reads the raw value and
 * compares it with last_. Only a change goes through shown, which applies the fallback, then an
 * alias, then capitals.
 */
#include "frontend/SettingLabel.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/services/Settings.h"
#include "engine/ui/Text.h"

namespace frontend {

void SettingLabel::reflect([[maybe_unused]] pitch::TypeBuilder<SettingLabel>& t) {
  t.field("key", &SettingLabel::key);
  t.field("fallback", &SettingLabel::fallback);
  t.field("aliases", &SettingLabel::aliases);
  t.field("upperCase", &SettingLabel::upperCase);
}

std::string SettingLabel::shown(const std::string& value) const {
  std::string out = value.empty() ? fallback : value;
  // The first alias whose whole left side equals the text wins; with "EEUU=USA", "EEUU" becomes
  // "USA" but "EEUU2" stays. An entry without '=' is skipped.
  for (const std::string& a : aliases) {
    const size_t eq = a.find('=');
    if (eq != std::string::npos && a.compare(0, eq, out) == 0 && eq == out.size()) {
      out = a.substr(eq + 1);
      break;
    }
  }
  // Capitals come last, so aliases must match the stored spelling.
  if (upperCase)
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

void SettingLabel::update() {
  std::string value = pitch::Settings::getString(key);
  // A number (the coin balance) shows as its decimal text.
  if (value.empty() && pitch::Settings::hasKey(key)) value = std::to_string(pitch::Settings::getInt(key));
  // last_ starts as a control character, so even an empty value writes the fallback on the first
  // update.
  if (value == last_) return;
  last_ = value;
  if (auto* label = getComponent<pitch::ui::Text>()) label->text = shown(value);
}

}  // namespace frontend
