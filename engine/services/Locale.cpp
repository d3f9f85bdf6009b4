/*
 * Converts between locale texts, language names, ISO codes and SystemLanguage values. A locale
 * text is cut down to its language part, lowercased and looked up in kCodes, while Chinese is
 * settled separately because its script decides between two values. Names go through kNames, whose
 * index is the enum number. Both tables are constant and no other state is kept, so the functions
 * can be called in any order. Input that matches nothing gives Unknown, or an empty code.
 */
#include "engine/services/Locale.h"

#include <cctype>
#include <string>

namespace pitch {

namespace {

// Indexed by the enum's number, so the order must follow SystemLanguage exactly: kNames[10] is
// "English". A name left out would still compile, shifting the later names and leaving an empty
// last slot.
constexpr std::string_view kNames[kSystemLanguageCount] = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown"};

struct Code {
  std::string_view iso;  // ISO 639-1 (or -2 where there is no two-letter code)
  SystemLanguage language;
};

// Several codes may lead to one language, and languageCode returns the first row that matches. So
// "he" stands before "iw", and Norwegian is given back as "nb".
constexpr Code kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},        {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
  // of non-ASCII text can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A Chinese locale names its script or region: Hant and Taiwan, Hong Kong, Macau are written in
// traditional characters, the rest in simplified ones.
SystemLanguage chinese(std::string_view rest) {
  // The rest still carries its separator and any encoding, so the marks are searched for anywhere
  // in it: "_TW.UTF-8" becomes "_tw.utf-8" and contains "tw". An empty rest gives simplified.
  const std::string r = lower(rest);
  for (std::string_view t : {"hant", "tw", "hk", "mo"})
    if (r.find(t) != std::string::npos) return SystemLanguage::ChineseTraditional;
  return SystemLanguage::ChineseSimplified;
}

}  // namespace

SystemLanguage languageFromLocale(std::string_view locale) {
  // "es_ES.UTF-8@euro": the language is what comes before the first separator.
  const size_t end = locale.find_first_of("_-.@");
  // Without a separator `end` is npos and substr takes the whole text, so plain "es" works too.
  const std::string code = lower(locale.substr(0, end));
  // The npos check is needed because substr throws when its start lies past the end of the text.
  if (code == "zh") return chinese(end == std::string_view::npos ? std::string_view{} : locale.substr(end));
  for (const Code& c : kCodes)
    if (c.iso == code) return c.language;
  return SystemLanguage::Unknown;
}

std::string_view languageName(SystemLanguage language) {
  const int i = static_cast<int>(language);
  // An enum value can be cast from any integer, so the range is checked before indexing; the last
  // slot holds "Unknown".
  return i >= 0 && i < kSystemLanguageCount ? kNames[i] : kNames[kSystemLanguageCount - 1];
}

std::string_view languageCode(SystemLanguage language) {
  // The script is lost here: "zh" read back through languageFromLocale gives ChineseSimplified.
  if (language == SystemLanguage::ChineseSimplified || language == SystemLanguage::ChineseTraditional) return "zh";
  for (const Code& c : kCodes)
    if (c.language == language) return c.iso;
  return {};
}

SystemLanguage languageFromName(std::string_view name) {
  const std::string n = lower(name);
  // The index of the matching name is the enum value itself, so "english" is found at 10 and
  // returned as English.
  for (int i = 0; i < kSystemLanguageCount; ++i)
    if (lower(kNames[i]) == n) return static_cast<SystemLanguage>(i);
  return SystemLanguage::Unknown;
}

}  // namespace pitch
