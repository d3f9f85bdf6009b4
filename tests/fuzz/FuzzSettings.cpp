// The settings store's file: whatever is on disk, the store opens (setting a bad file aside), a
// change reaches the disk, and the next start reads back exactly what was stored.
#include "engine/services/Settings.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  const fuzz::fs::path dir = fuzz::scratch() / "settings";
  fuzz::fs::remove_all(dir);
  fuzz::fs::create_directories(dir);
  fuzz::writeFile(dir / "settings.json", fuzz::text(data, size));

  pitch::Settings::resetForTests();
  pitch::Settings::open(dir.string());
  const bool hadKey = pitch::Settings::hasKey("fuzz");
  const size_t keys = pitch::Settings::entries().size();
  pitch::Settings::setInt("fuzz", 7);
  pitch::Settings::setString("fuzz text", std::string(fuzz::text(data, size < 64 ? size : 64)));
  fuzz::check(pitch::Settings::save());

  pitch::Settings::resetForTests();
  pitch::Settings::open(dir.string());
  fuzz::check(pitch::Settings::getInt("fuzz") == 7);
  fuzz::check(pitch::Settings::entries().size() >= keys + (hadKey ? 0 : 1));
  pitch::Settings::resetForTests();
  return 0;
}
