#pragma once
// The language the device is set to. Languages are numbered as the platform enumerates them
// (English is 10, Spanish 34), so a table indexed by that number has one slot per language and
// content may name either the number or the language.
//
// On a desktop the language comes from the environment as the C library reads it: LANGUAGE (its
// first entry), then LC_ALL, LC_MESSAGES and LANG; "es_ES.UTF-8", "es" and "es-MX" all read as
// Spanish. "C", "POSIX", an unset environment or a code we do not know read as Unknown. In the
// web page it is the browser's language ("es-ES"), which the page reads from the navigator.

#include <string_view>

namespace pitch {

enum class SystemLanguage {
  Afrikaans = 0,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English = 10,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian = 20,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian = 30,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified = 40,
  ChineseTraditional,
  Unknown = 42,
};
inline constexpr int kSystemLanguageCount = 43;

// The device's language, read afresh on every call (cheap: a few environment look-ups).
SystemLanguage systemLanguage();
// The language of a locale text: "es_ES.UTF-8", "pt-BR", "zh_TW"; Unknown when not recognised.
SystemLanguage languageFromLocale(std::string_view locale);
// "English", "Spanish", ...; "Unknown" for a number outside the enumeration.
std::string_view languageName(SystemLanguage language);
// The language of a name as languageName spells it (any letter case); Unknown otherwise.
SystemLanguage languageFromName(std::string_view name);

}  // namespace pitch
