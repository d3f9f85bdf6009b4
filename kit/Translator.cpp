/*
 * Reads tables of "key = text" lines, one file per language, and answers with the text for the
 * current language. named() reads the English file to fix the key list, and a key's position there
 * is the index used for the strings of every language and by Translatable. The first GetString()
 * subscribes the table to language changes and loads its strings; later changes load them again.
 * The language and its event are shared by the whole process, while the tables and the list of
 * missing keys belong to the current run. The end of the code converts Translatable values from
 * and to JSON.
 */
#include "kit/Translator.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/services/Resources.h"
#include "engine/services/Settings.h"

namespace kit {

using namespace pitch;

namespace {

constexpr int kEnglish = static_cast<int>(SystemLanguage::English);

// The language is class-wide, and so is the event that tells of its change: its listeners are
// texts and tables of any world and any run, each taking itself off when it goes.
struct ClassState {
  int language = kEnglish;
  Event<> onLanguageChanged;
};

// The tables the run has read from its content.
struct Library {
  // std::less<> lets named() search with a string_view without building a string.
  std::map<std::string, std::shared_ptr<Translator>, std::less<>> tables;
};

std::map<std::string, std::shared_ptr<Translator>, std::less<>>& library() {
  return pitch::Run::current().get<Library>().tables;
}

// Built at the first call, so it does not depend on the order in which static objects are
// initialized.
ClassState& cls() {
  static ClassState s;
  return s;
}

struct MissingKeys {
  std::vector<std::string> keys;
};

// The name becomes a folder under text/, so '/' and '.' are refused: "../x" is not a name. The
// cast is needed because isalnum is undefined for negative char values.
bool plainName(std::string_view n) {
  if (n.empty() || n.size() > 64) return false;
  return std::all_of(n.begin(), n.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

// A '\r' is cut only at the end, where it remains when a file with "\r\n" line ends is split at
// '\n'.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The search resumes behind the inserted text, so replacing "a" with "aa" ends instead of finding
// its own result again. `what` must not be empty, since an empty string is found at every
// position.
void replaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

Translator::Translator(std::string n) : name(std::move(n)) {}

Translator::~Translator() { Unload(); }

// ---- class-wide language -------------------------------------------------------------------

int Translator::Language() { return cls().language; }

// The new value is stored before the event is raised, because listeners read Language() when they
// reload. Setting the same language again raises nothing.
void Translator::SetLanguage(int language) {
  if (language == cls().language) return;
  cls().language = language;
  cls().onLanguageChanged.raise();
}

Event<>& Translator::onLanguageChanged() { return cls().onLanguageChanged; }

// The player's stored choice comes first, then the device's language, then English when the
// device's is unknown.
SystemLanguage Translator::PlayerLanguage() {
  const std::string chosen = Settings::getString(kSettingKey);
  if (!chosen.empty()) {
    const SystemLanguage l = languageFromName(chosen);
    if (l != SystemLanguage::Unknown) return l;
    log::warning("settings: \"{}\" = \"{}\" is not a language; following the device's language", kSettingKey, chosen);
  }
  const SystemLanguage device = systemLanguage();
  return device == SystemLanguage::Unknown ? SystemLanguage::English : device;
}

void Translator::ApplyPlayerLanguage() { SetLanguage(PlayerLanguage()); }

// Following the device is stored as the absence of the setting, so a later change of the device's
// language is picked up the next time ApplyPlayerLanguage() runs.
void Translator::SetPlayerLanguage(SystemLanguage language, bool followDevice) {
  if (followDevice)
    Settings::deleteKey(kSettingKey);
  else
    Settings::setString(kSettingKey, languageName(language));
  ApplyPlayerLanguage();
}

// ---- library -------------------------------------------------------------------------------

std::shared_ptr<Translator> Translator::named(std::string_view n) {
  // Callers share one table per name within a run. A failed load is not stored, so the next call
  // tries again.
  auto& tables = library();
  if (auto it = tables.find(n); it != tables.end()) return it->second;
  if (!plainName(n)) {
    log::error("text: \"{}\" is not a translator name (letters, digits, '_' and '-')", n);
    return nullptr;
  }
  auto t = std::make_shared<Translator>(std::string(n));
  // One path per language, indexed by the enum's value; an empty path means the language has no
  // table.
  t->languageFiles.assign(kSystemLanguageCount, {});
  std::error_code ec;
  for (int i = 0; i < kSystemLanguageCount; ++i) {
    const std::string path = Resources::assetPath("text/" + t->name + "/" +
                                                  std::string(languageName(static_cast<SystemLanguage>(i))) + ".txt");
    // Anything under the name is the language's table, so that a FIFO or a folder there is read,
    // refused and named in the log rather than taken for a language without one.
    if (std::filesystem::exists(path, ec)) t->languageFiles[static_cast<size_t>(i)] = path;
  }
  const std::string& english = t->languageFiles[kEnglish];
  std::string text;
  if (english.empty() || !readTextFile(english, text)) {
    log::error("text: translator \"{}\" has no readable English table ({}{}{})", n,
               Resources::assetPath("text/" + t->name + "/English.txt"), english.empty() ? "" : ": ",
               english.empty() ? "" : readErrorText(errno));
    return nullptr;
  }
  // Only the keys are kept from this pass. The English strings are dropped and read again if
  // ReloadLanguage() needs them.
  Translation keysOnly;
  t->parse(text, english, keysOnly, true);
  library().emplace(t->name, t);
  return t;
}

std::shared_ptr<Translator> Translator::game() { return named("game"); }

// A missing key is returned as its own text, without args put into it.
std::string Translator::Text(std::string_view key, const std::vector<std::string>& args) {
  const std::shared_ptr<Translator> t = game();
  const int index = t ? t->indexOf(key) : -1;
  if (index < 0) {
    // Once a run for each missing key.
    std::vector<std::string>& warned = pitch::Run::current().get<MissingKeys>().keys;
    if (std::find(warned.begin(), warned.end(), key) == warned.end()) {
      warned.emplace_back(key);
      log::warning("text: \"{}\" is not in the game's text table", key);
    }
    return std::string(key);
  }
  return t->GetString(index, args);
}

// Plain text is expected here as well as keys, so unlike Text() this logs no warning when the
// lookup fails.
std::string Translator::TextIfKey(std::string_view keyOrText) {
  const std::shared_ptr<Translator> t = game();
  const int index = t ? t->indexOf(keyOrText) : -1;
  return index < 0 ? std::string(keyOrText) : t->GetString(index);
}

// A table still held elsewhere outlives this and no longer hears of language changes, but its
// GetString() catches up by comparing loadedLanguage_ with Language().
void Translator::reset() {
  ClassState& s = cls();
  s.language = kEnglish;
  s.onLanguageChanged.clear();
  library().clear();
}

// ---- tables --------------------------------------------------------------------------------

void Translator::parse(std::string_view text, std::string_view source, Translation& out, bool defineKeys) {
  // When defining keys, keys and strings grow together. Otherwise out gets one empty slot per
  // known key and each line fills the slot of its key, so the order of lines in a translated file
  // does not matter.
  if (defineKeys) keys.clear();
  out.strings.assign(defineKeys ? 0 : keys.size(), std::nullopt);
  int lineNo = 0;
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    const std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    const std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;
    // Only the first '=' separates: "sum = 1 + 1 = 2" gives the key "sum" and the text "1 + 1 =
    // 2". Nothing after it gives an empty text, which still counts as present.
    const size_t eq = line.find('=');
    const std::string_view key = eq == std::string_view::npos ? std::string_view{} : trim(line.substr(0, eq));
    if (key.empty()) {
      log::warning("text: {}:{}: expected \"key = text\"; line skipped", source, lineNo);
      continue;
    }
    const std::string value(trim(line.substr(eq + 1)));
    const int at = indexOf(key);
    if (defineKeys) {
      if (at >= 0) {
        log::warning("text: {}:{}: \"{}\" is given twice; the first is kept", source, lineNo, key);
        continue;
      }
      keys.emplace_back(key);
      out.strings.emplace_back(value);
    } else if (at < 0) {
      log::warning("text: {}:{}: \"{}\" is not in the English table; left out", source, lineNo, key);
    } else if (out.strings[static_cast<size_t>(at)]) {
      log::warning("text: {}:{}: \"{}\" is given twice; the first is kept", source, lineNo, key);
    } else {
      out.strings[static_cast<size_t>(at)] = value;
    }
  }
}

int Translator::indexOf(std::string_view key) const {
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return static_cast<int>(i);
  return -1;
}

void Translator::Initialize() {
  if (isInitialized) return;
  isInitialized = true;
  // The listener holds this, so the destructor calls Unload() to take it off.
  token_ = cls().onLanguageChanged.add([this] { ReloadLanguage(); });
  ReloadLanguage();
}

// A token of 0 means not subscribed, which makes a second call harmless. isInitialized stays set,
// so the table does not subscribe again.
void Translator::Unload() {
  if (token_ == 0) return;
  cls().onLanguageChanged.remove(token_);
  token_ = 0;
}

void Translator::ReloadLanguage() {
  const int language = Language();
  // Recorded before the file is read, so a file that cannot be read is not tried again at every
  // GetString().
  loadedLanguage_ = language;
  ++reloads_;
  const bool own = hasLanguage(language);
  // The fallback is logged once per table and language, however often the player switches.
  if (!own && language != kEnglish &&
      std::find(warnedFallback_.begin(), warnedFallback_.end(), language) == warnedFallback_.end()) {
    warnedFallback_.push_back(language);
    log::info("text: \"{}\" has no {} table; English is shown", name,
              languageName(static_cast<SystemLanguage>(language)));
  }
  const size_t file = own ? static_cast<size_t>(language) : static_cast<size_t>(kEnglish);
  const std::string path = file < languageFiles.size() ? languageFiles[file] : std::string();
  std::string text;
  if (path.empty() || !readTextFile(path, text)) {
    if (!path.empty()) log::error("text: cannot read {}: {}", path, readErrorText(errno));
    // Empty slots replace the previous language's strings, so a failed load shows "// NULL //"
    // rather than text in the wrong language.
    currentDictionary.strings.assign(keys.size(), std::nullopt);
    return;
  }
  parse(text, path, currentDictionary, false);
}

std::string Translator::GetString(int index, const std::vector<std::string>& args) {
  if (!isInitialized) Initialize();
  // A table follows the language even when a listener ran before this translator's own.
  if (loadedLanguage_ != Language()) ReloadLanguage();
  if (index < 0 || index >= static_cast<int>(currentDictionary.strings.size()))
    return "// OOB: " + std::to_string(index) + " //";
  const std::optional<std::string>& entry = currentDictionary.strings[static_cast<size_t>(index)];
  // The key exists, but the loaded file has no line for it; English is not consulted for single
  // entries.
  if (!entry) return "// NULL //";
  std::string text = *entry;
  replaceAll(text, "{N}", "\n");
  // Stops at the first number the text lacks, so placeholders must count up from {0} without gaps.
  // "{0} - {1}" with the single argument "2" becomes "2 - ?".
  for (int i = 0; i < 100; ++i) {
    const std::string placeholder = "{" + std::to_string(i) + "}";
    if (text.find(placeholder) == std::string::npos) break;
    replaceAll(
        text, placeholder,
        i < static_cast<int>(args.size()) ? std::string_view(args[static_cast<size_t>(i)]) : std::string_view("?"));
  }
  return text;
}

// Without a translator of its own the value uses the game's table; if that cannot be loaded
// either, the index is shown in the out-of-range form.
std::string Translatable::WithArgs(const std::vector<std::string>& args) const {
  const std::shared_ptr<Translator> t = translator ? translator : Translator::game();
  if (!t) return "// OOB: " + std::to_string(index) + " //";
  return t->GetString(index, args);
}

}  // namespace kit

namespace pitch {

void FieldTraits<kit::Translatable>::read(kit::Translatable& out, const json& j, LoadContext&) {
  std::string translatorName = "game";
  std::string key;
  // Wider than the int it ends up in, so that a large number meets the range check before it is
  // narrowed.
  long long index = -1;
  bool byIndex = false;
  if (j.is_number_integer()) {
    index = j.get<long long>();
    byIndex = true;
  } else if (j.is_string()) {
    key = j.get<std::string>();
  } else if (j.is_object()) {
    for (const auto& [k, v] : j.items()) {
      if (k == "key" && v.is_string())
        key = v.get<std::string>();
      else if (k == "index" && v.is_number_integer()) {
        index = v.get<long long>();
        byIndex = true;
      } else if (k == "translator" && v.is_string())
        translatorName = v.get<std::string>();
      else
        throw FieldError{"a text is {\"key\": text} or {\"index\": number}, with an optional \"translator\"; \"" + k +
                         "\" is not one of those"};
    }
  } else {
    throw FieldError{"a text is a key (\"menu.play\"), an index, or {\"key\": ..., \"translator\": ...}"};
  }
  // Throws when both or neither are given: a key together with an index makes both sides true, and
  // an empty object makes both false. An empty key counts as none.
  if (byIndex == !key.empty()) throw FieldError{"a text names either a key or an index"};
  // -1 is let through because write() gives it for a value that names no text. The index is not
  // compared with the table's size here; GetString() deals with one beyond the end.
  if (index < -1 || index > 1'000'000) throw FieldError{"text index " + std::to_string(index) + " is out of range"};
  // Looked up only after the whole object is read, since "translator" may come after "key".
  out.translator = kit::Translator::named(translatorName);
  if (!out.translator)
    throw FieldError{"no translator \"" + translatorName + "\" (assets/text/" + translatorName + "/)"};
  if (byIndex) {
    out.index = static_cast<int>(index);
    return;
  }
  out.index = out.translator->indexOf(key);
  if (out.index < 0) throw FieldError{"\"" + key + "\" is not in the \"" + translatorName + "\" text table"};
}

// Writes the key where there is one, so the value still names the same text after lines are added
// to or moved in the English table. Without a translator, or with an index outside its keys, the
// bare number is written.
json FieldTraits<kit::Translatable>::write(const kit::Translatable& v) {
  const kit::Translator* t = v.translator.get();
  if (t && v.index >= 0 && v.index < static_cast<int>(t->keys.size()))
    return json(t->keys[static_cast<size_t>(v.index)]);
  return json(v.index);
}

}  // namespace pitch
