// The kit's text tables: placeholders and line breaks, the out-of-range and missing texts, the
// class-wide language and who hears it change, the player's language from the settings or the
// device, the texts on text meshes, and the shipped tables.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "engine/services/Locale.h"
#include "engine/services/Resources.h"
#include "engine/services/Settings.h"
#include "kit/TranslatableTextMesh.h"
#include "kit/Translator.h"

namespace {

namespace fs = std::filesystem;
using kit::Translator;
using pitch::SystemLanguage;

// An assets folder holding one translator "t" in English and Spanish.
class KitTranslation : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("pitchside_kittext_" + std::to_string(::getpid()));

  void SetUp() override {
    pitch::resetProcessState();
    pitch::log::setEcho(false);
    // Process ids are reused, so a folder left by an earlier run that was cut short could still
    // hold old tables or settings.
    fs::remove_all(dir);
    fs::create_directories(dir / "text/t");
    std::ofstream(dir / "text/t/English.txt") << "# entries\n"
                                                 "turn = Turn {0} of {1}\n"
                                                 "skip = only {1} here\n"
                                                 "lines = one{N}two\n"
                                                 "hello = Hello\n"
                                                 "both = {0}, {0} and {1}\n";
    // Leaves out skip, lines and both on purpose, and adds a key that English does not have, for
    // the tests of missing and stray entries.
    std::ofstream(dir / "text/t/Spanish.txt") << "turn = Turno {0} de {1}\n"
                                                 "hello = Hola\n"
                                                 "stray = not in English\n";
    pitch::Resources::setAssetsRoot(dir.string());
    pitch::Settings::open((dir / "data").string());
  }
  // Resources and settings let go of the folder before it is deleted.
  void TearDown() override {
    pitch::Resources::resetForTests();
    pitch::Settings::resetForTests();
    fs::remove_all(dir);
  }
  static std::shared_ptr<Translator> t() { return Translator::named("t"); }
};

TEST_F(KitTranslation, PlaceholdersLineBreaksAndTheTextsOfMissingEntries) {
  struct Case {
    const char* key;
    std::vector<std::string> args;
    const char* text;
  };
  // An argument that is not given shows as "?", and a placeholder may occur more than once, as {0}
  // does in "both".
  const Case cases[] = {
      {"turn", {"3", "5"}, "Turn 3 of 5"}, {"turn", {"3"}, "Turn 3 of ?"},
      {"turn", {}, "Turn ? of ?"},         {"skip", {"3", "5"}, "only {1} here"},  // the scan stops at the missing {0}
      {"lines", {}, "one\ntwo"},           {"both", {"a", "b"}, "a, a and b"},
  };
  ASSERT_TRUE(t());
  for (const Case& c : cases) EXPECT_EQ(t()->GetString(t()->indexOf(c.key), c.args), c.text) << c.key;
  EXPECT_EQ(t()->GetString(-1), "// OOB: -1 //");
  EXPECT_EQ(t()->GetString(5), "// OOB: 5 //");
  EXPECT_EQ(kit::Translatable{}.str(), "// OOB: -1 //");  // never set, from any table
  // Holds an index and a table rather than a text, so the same constant reads "Hello", then
  // "Hola", then "Hello" again as the language changes.
  const kit::Translatable hello{t()->indexOf("hello"), t()};
  EXPECT_EQ(std::string(hello), "Hello");
  EXPECT_EQ((kit::Translatable{t()->indexOf("turn"), t()}).WithArgs({"1", "2"}), "Turn 1 of 2");

  Translator::SetLanguage(SystemLanguage::Spanish);
  EXPECT_EQ(hello.str(), "Hola");
  EXPECT_EQ(t()->GetString(t()->indexOf("turn"), {"3", "5"}), "Turno 3 de 5");
  // The index is valid, so this is not the out-of-range text. It marks an entry that the current
  // language has no text for, and the English text is not used in its place.
  EXPECT_EQ(t()->GetString(t()->indexOf("lines")), "// NULL //");  // Spanish lacks it
  EXPECT_TRUE(pitch::log::contains("\"stray\" is not in the English table"));
  Translator::SetLanguage(SystemLanguage::French);  // no file: the English table
  EXPECT_EQ(hello.str(), "Hello");
}

TEST_F(KitTranslation, OnlyANewLanguageReloadsAndIsAnnounced) {
  std::shared_ptr<Translator> table = t();
  // Loads the table first, so the count taken next is a baseline and a first load cannot be
  // mistaken for a reload.
  table->Initialize();
  const int reads = table->reloadCount();
  int heard = 0;
  const int token = Translator::onLanguageChanged().add([&] { ++heard; });
  Translator::SetLanguage(SystemLanguage::English);  // the one in use
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(table->reloadCount(), reads);
  Translator::SetLanguage(SystemLanguage::Spanish);
  EXPECT_EQ(heard, 1);
  // No text was asked for in between, so the loaded table was read again by the language change
  // itself, exactly once.
  EXPECT_EQ(table->reloadCount(), reads + 1);
  Translator::SetLanguage(SystemLanguage::Spanish);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(table->reloadCount(), reads + 1);
  // The handler captures the local counter by reference, so it is removed before the test ends and
  // the counter goes away.
  Translator::onLanguageChanged().remove(token);
  table->Unload();  // no longer follows the language on its own
  // This is a real change, from Spanish back to English, yet the count stays the same because the
  // table was unloaded.
  Translator::SetLanguage(SystemLanguage::English);
  EXPECT_EQ(table->reloadCount(), reads + 1);
}

TEST_F(KitTranslation, ThePlayersLanguageIsTheSettingElseTheDevicesElseEnglish) {
  // The optional tells a variable that was not set from one set to an empty string, so each can be
  // put back exactly as it was.
  struct Env {
    const char* name;
    std::optional<std::string> saved;
  };
  Env env[] = {{"LANGUAGE", {}}, {"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
  for (Env& e : env)
    if (const char* v = std::getenv(e.name)) e.saved = v;
  struct Case {
    const char* setting;  // nullptr: none stored
    const char* lang;
    SystemLanguage language;
  };
  // A stored setting wins over the device. A name that is no known language counts as no setting,
  // so "Klingon" with es_MX gives Spanish. The "C" locale names no language and ends in English.
  const Case cases[] = {
      {nullptr, "es_ES.UTF-8", SystemLanguage::Spanish},   {nullptr, "C", SystemLanguage::English},
      {nullptr, "en_GB.UTF-8", SystemLanguage::English},   {"English", "es_ES.UTF-8", SystemLanguage::English},
      {"Spanish", "en_US.UTF-8", SystemLanguage::Spanish}, {"Klingon", "es_MX", SystemLanguage::Spanish},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting ? c.setting : "-") + " / " + c.lang);
    // The other variables can take precedence over LANG, so all four are cleared before each row
    // sets the one it tests.
    for (const Env& e : env) ::unsetenv(e.name);
    ::setenv("LANG", c.lang, 1);
    if (c.setting)
      pitch::Settings::setString(Translator::kSettingKey, c.setting);
    else
      pitch::Settings::deleteKey(Translator::kSettingKey);
    Translator::ApplyPlayerLanguage();
    EXPECT_EQ(Translator::Language(), static_cast<int>(c.language));
  }
  ::setenv("LANG", "es_ES.UTF-8", 1);
  Translator::SetPlayerLanguage(SystemLanguage::English);
  EXPECT_EQ(pitch::Settings::getString(Translator::kSettingKey), "English");
  // With true the stored choice is deleted and the language argument has no effect: English is
  // passed, but the device's es_ES makes it Spanish.
  Translator::SetPlayerLanguage(SystemLanguage::English, true);  // follow the device again
  EXPECT_FALSE(pitch::Settings::hasKey(Translator::kSettingKey));
  EXPECT_EQ(Translator::Language(), static_cast<int>(SystemLanguage::Spanish));
  // The environment belongs to the whole process, so later tests would otherwise see these values.
  // The checks above are all EXPECT, which does not leave the function, so this loop is reached
  // even after a failure.
  for (const Env& e : env)
    if (e.saved)
      ::setenv(e.name, e.saved->c_str(), 1);
    else
      ::unsetenv(e.name);
}

TEST_F(KitTranslation, ATextMeshShowsItsTextAndFollowsTheLanguage) {
  pitch::World w;
  pitch::GameObject* label = w.createObject("Label");
  // Inactive until value and args are set, so the component does not start with an empty text.
  label->setActive(false);
  // The text mesh sits on a child, so the component on the label has to find it below its own
  // object.
  pitch::GameObject* glyphs = w.createObject("Glyphs");
  glyphs->transform()->setParent(label->transform());
  auto* mesh = glyphs->addComponent<pitch::TextMesh>();
  auto* shown = label->addComponent<kit::TranslatableTextMesh>();
  shown->value = {t()->indexOf("turn"), t()};
  shown->args = {"2", "9"};
  label->setActive(true);
  pitch::GameObject* bare = w.createObject("Bare");
  // Neither this object nor a child has a text mesh, which is the failing case: it is logged and
  // the component goes, while the object stays.
  auto* lost = bare->addComponent<kit::TranslatableTextMesh>();
  (void)lost;
  w.frame(1.0 / 60);
  EXPECT_EQ(mesh->text, "Turn 2 of 9");
  EXPECT_TRUE(pitch::log::contains("Text mesh not found"));
  EXPECT_EQ(bare->getComponent<kit::TranslatableTextMesh>(), nullptr) << "it removes itself";
  Translator::SetLanguage(SystemLanguage::Spanish);
  // No frame runs between the change and this check, so the mesh is rewritten during the
  // SetLanguage call. SetArgs below works at once in the same way.
  EXPECT_EQ(mesh->text, "Turno 2 de 9");
  shown->SetArgs({"3", "9"});
  EXPECT_EQ(mesh->text, "Turno 3 de 9");
}

TEST_F(KitTranslation, ContentNamesATextByKeyOrIndexAndAnUnknownKeyIsRefused) {
  // A load context that ignores deferred references, enough for values that name a text and not an
  // object.
  struct NoDefer : pitch::LoadContext {
    void deferRef(pitch::RefRequest) override {}
  } ctx;
  using Traits = pitch::FieldTraits<kit::Translatable>;
  kit::Translatable v;
  Traits::read(v, pitch::json::parse(R"({"key": "hello", "translator": "t"})"), ctx);
  EXPECT_EQ(v.str(), "Hello");
  // A value is written as its bare key, even though it was read from an object that also named the
  // translator.
  EXPECT_EQ(Traits::write(v), pitch::json("hello"));
  Traits::read(v, pitch::json::parse(R"({"index": 0, "translator": "t"})"), ctx);
  EXPECT_EQ(v.index, 0);
  // In order: a key the table lacks, a translator name that climbs out of its folder, a key and an
  // index given together, and a value that is not an object.
  for (const char* bad : {R"({"key": "nope", "translator": "t"})", R"({"key": "hello", "translator": "../t"})",
                          R"({"key": "hello", "index": 1, "translator": "t"})", "true"})
    EXPECT_THROW(Traits::read(v, pitch::json::parse(bad), ctx), pitch::FieldError) << bad;
}

// The game's own tables: Spanish gives a text for every English entry, and keeps its
// placeholders.
TEST(KitTranslationTables, SpanishCoversEveryEnglishEntryWithTheSamePlaceholders) {
  // There is no fixture here, so the tables come from the game's real assets and not from the
  // temporary folder.
  pitch::resetProcessState();
  pitch::log::setEcho(false);
  std::shared_ptr<Translator> game = Translator::game();
  ASSERT_TRUE(game);
  // An empty or barely filled table would pass the loop below without checking much, so a minimum
  // size is required first.
  ASSERT_GT(game->keys.size(), 100u);
  // Collects each "{...}" in a multiset: a translation may put them in another order but must use
  // each one equally often. "Turn {0} of {1}" gives {0} and {1}, the same as "Turno {0} de {1}".
  auto placeholders = [](const std::string& s) {
    std::multiset<std::string> out;
    for (size_t at = s.find('{'); at != std::string::npos; at = s.find('{', at + 1))
      out.insert(s.substr(at, s.find('}', at) - at + 1));
    return out;
  };
  Translator::SetLanguage(SystemLanguage::English);
  game->Initialize();
  // A copy, because currentDictionary holds the Spanish texts after the switch and a reference
  // would compare Spanish with itself.
  const std::vector<std::optional<std::string>> en = game->currentDictionary.strings;
  Translator::SetLanguage(SystemLanguage::Spanish);
  game->GetString(0);  // follows the language: the Spanish table
  const std::vector<std::optional<std::string>>& es = game->currentDictionary.strings;
  // Both lists are read with the same index below, so a difference in length has to stop the test
  // here.
  ASSERT_EQ(es.size(), en.size());
  for (size_t i = 0; i < es.size(); ++i) {
    SCOPED_TRACE(game->keys[i]);
    // Stops at a missing text, because the next line dereferences it.
    ASSERT_TRUE(es[i].has_value());
    EXPECT_EQ(placeholders(*es[i]), placeholders(*en[i]));
  }
  // Looks through the log since the reset, so a warning raised while either table was loading
  // fails the test and shows its text.
  for (const pitch::LogLine& l : pitch::log::lines()) EXPECT_NE(l.level, pitch::LogLevel::Warning) << l.text;
}

}  // namespace
