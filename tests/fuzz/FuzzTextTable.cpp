// The text tables: the input's first part is an English table and the part after its first
// byte 0x01 a Spanish one. Whatever they hold, every key of the table reads as a text in either
// language, and no key is there twice.
#include <set>

#include "engine/services/Locale.h"
#include "engine/services/Settings.h"
#include "kit/Translator.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  const std::string_view input = fuzz::text(data, size);
  const size_t cut = input.find('\x01');
  const fuzz::fs::path assets = fuzz::scratch() / "assets";
  fuzz::fs::create_directories(assets / "text" / "fuzz");
  fuzz::writeFile(assets / "text" / "fuzz" / "English.txt", input.substr(0, cut));
  const fuzz::fs::path spanish = assets / "text" / "fuzz" / "Spanish.txt";
  if (cut == std::string_view::npos)
    fuzz::fs::remove(spanish);
  else
    fuzz::writeFile(spanish, input.substr(cut + 1));
  // The language choice is stored; never in the player's own data folder.
  pitch::Settings::open((fuzz::scratch() / "data").string());
  pitch::Resources::setAssetsRoot(assets.string());
  kit::Translator::reset();
  if (std::shared_ptr<kit::Translator> t = kit::Translator::named("fuzz")) {
    fuzz::check(std::set<std::string>(t->keys.begin(), t->keys.end()).size() == t->keys.size());
    for (pitch::SystemLanguage language : {pitch::SystemLanguage::English, pitch::SystemLanguage::Spanish}) {
      kit::Translator::SetLanguage(language);
      for (size_t i = 0; i < t->keys.size(); ++i) t->GetString(static_cast<int>(i), {"a", "{0}"});
    }
  }
  kit::Translator::reset();
  pitch::Resources::setAssetsRoot(PITCHSIDE_ASSETS);
  return 0;
}
