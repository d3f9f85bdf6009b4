// Prefab files, instantiated by name as the game does at run time, beside the shipped prefabs
// they may hold instances of.
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  static const fuzz::fs::path dir = [] {
    const fuzz::fs::path d = fuzz::scratch() / "prefabs";
    fuzz::fs::create_directories(d);
    for (const auto& e : fuzz::fs::directory_iterator(std::string(PITCHSIDE_ASSETS) + "/prefabs"))
      fuzz::fs::copy_file(e.path(), d / e.path().filename(), fuzz::fs::copy_options::overwrite_existing);
    return d;
  }();
  static pitch::World world;
  static pitch::SceneLoader loader(dir.string());
  fuzz::writeFile(dir / "Fuzz.json", fuzz::text(data, size));
  const size_t before = world.objectCount();
  pitch::LoadResult r = loader.buildPrefab(world, "Fuzz", nullptr);
  fuzz::check(r.ok() ? r.roots.size() == 1 : r.roots.empty() && !r.error.empty());
  if (r.ok()) world.discardStaged(r.roots);
  fuzz::check(world.objectCount() == before);
  return 0;
}
