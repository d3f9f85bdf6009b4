// Animation clip and controller files, read by name from a folder that also holds the shipped
// clips a controller may name.
#include "engine/animation/AnimationLibrary.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  static const fuzz::fs::path dir = [] {
    const fuzz::fs::path d = fuzz::scratch() / "anim";
    fuzz::fs::create_directories(d / "controllers");
    for (const auto& e : fuzz::fs::directory_iterator(std::string(PITCHSIDE_ASSETS) + "/anim"))
      if (e.is_regular_file())
        fuzz::fs::copy_file(e.path(), d / e.path().filename(), fuzz::fs::copy_options::overwrite_existing);
    return d;
  }();
  fuzz::writeFile(dir / "fuzz.json", fuzz::text(data, size));
  fuzz::writeFile(dir / "controllers" / "fuzz.json", fuzz::text(data, size));
  pitch::AnimationLibrary lib(dir.string());
  if (auto clip = lib.clip("fuzz")) fuzz::check(clip->length > 0);
  lib.controller("fuzz");
  return 0;
}
