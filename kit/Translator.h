#pragma once
// Display texts by index, in the player's language.
//
// A Translator is a table of texts with one language file per language, found by name under
// assets/text/<translator>/<Language>.txt ("game/English.txt", "game/Spanish.txt"). A language
// file is UTF-8 text, one entry a line:
//
//   # a comment
//   menu.play = PLAY
//   hud.turn = Turn {0} of {1}
//
// The English file fixes the entries and their order: entry i is the i-th key there, and the
// other languages give their text for those keys (a key they lack reads as missing, a key the
// English file lacks is reported and left out). "{N}" in a text is a line break, "{0}" to "{99}"
// are filled with the arguments. A language with no file of its own shows the English table.
//
// The language in use is class-wide and is a system-language number (Locale.h). It starts as
// English; when the game starts it follows the device's language unless the settings key
// "Language" names another ("Spanish", "English"; empty or missing: follow the device).
// Changing it tells every listener of onLanguageChanged, and every initialised translator reloads
// its table.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/services/Locale.h"
#include "kit/Event.h"

namespace kit {

class Translator {
 public:
  struct Translation {
    // One entry per key of the table; empty where the language has no text for it.
    std::vector<std::optional<std::string>> strings;
  };

  explicit Translator(std::string name = {});
  ~Translator();
  Translator(const Translator&) = delete;
  Translator& operator=(const Translator&) = delete;

  std::string name;
  // Indexed by system-language number; empty where the language has no file.
  std::vector<std::string> languageFiles;
  Translation currentDictionary;
  bool isInitialized = false;
  // The entries' keys, in index order.
  std::vector<std::string> keys;

  // ---- class-wide language
  static int Language();
  // Writing the language in use does nothing; another one is stored and announced.
  static void SetLanguage(int language);
  static void SetLanguage(pitch::SystemLanguage language) { SetLanguage(static_cast<int>(language)); }
  static Event<>& onLanguageChanged();
  // The settings key "Language" if it names a language, else the device's language, else English.
  static pitch::SystemLanguage PlayerLanguage();
  // Start-up: the language in use becomes PlayerLanguage().
  static void ApplyPlayerLanguage();
  // Stores the player's choice ("": follow the device) and applies it.
  static void SetPlayerLanguage(pitch::SystemLanguage language, bool followDevice = false);
  static constexpr const char* kSettingKey = "Language";

  // ---- the library
  // The translator of that name, read the first time it is asked for; null (with a log line)
  // when the name is not a plain name or it has no English file.
  static std::shared_ptr<Translator> named(std::string_view name);
  // The game's own table, "game".
  static std::shared_ptr<Translator> game();
  // The game table's text for a key, for texts code writes; the key itself (and one log line)
  // when the table has no such entry.
  static std::string Text(std::string_view key, const std::vector<std::string>& args = {});
  // For content that may hold either a key of the game table or a text of its own: the table's
  // text for a key, anything else as it stands (and no log line).
  static std::string TextIfKey(std::string_view keyOrText);
  static void reset();

  // ---- texts
  std::string GetString(int index, const std::vector<std::string>& args = {});
  void Initialize();
  void ReloadLanguage();
  void Unload();
  // The language has a file of its own (others show the English table).
  bool hasLanguage(int language) const {
    return language >= 0 && language < static_cast<int>(languageFiles.size()) &&
           !languageFiles[static_cast<size_t>(language)].empty();
  }
  // The index of a key; -1 when the table has no such entry.
  int indexOf(std::string_view key) const;
  // How many times a table was read: a language set twice reads once.
  int reloadCount() const { return reloads_; }

  // Fills `out` from one language file's text, placing each entry at its key's index (with
  // `defineKeys`, the file's keys become the table's keys, in file order). Bad lines are logged
  // with the file and line and skipped.
  void parse(std::string_view text, std::string_view source, Translation& out, bool defineKeys);

 private:
  int token_ = 0;
  int loadedLanguage_ = -1;
  int reloads_ = 0;
  std::vector<int> warnedFallback_;
};

// A display text named by its index in a translator's table.
//
// In content: a number (the index), a key ("menu.play"), or an object
// { "key": "menu.play" } / { "index": 3, "translator": "game" }; the translator defaults to the
// game's. A key the table does not have is refused when the file is loaded.
struct Translatable {
  int index = -1;
  std::shared_ptr<Translator> translator;

  std::string str() const { return WithArgs({}); }
  std::string WithArgs(const std::vector<std::string>& args) const;
  operator std::string() const { return str(); }  // NOLINT: converts to its text like a string
};

}  // namespace kit

namespace pitch {
template <>
struct FieldTraits<kit::Translatable> {
  static void read(kit::Translatable& out, const json& j, LoadContext& ctx);
  static json write(const kit::Translatable& v);
  static void copy(const kit::Translatable& src, kit::Translatable& dst, const RefRemap&) { dst = src; }
};
}  // namespace pitch
