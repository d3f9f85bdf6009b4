// Scene files: any text is built into staged objects or refused with an error, never more.
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  static pitch::World world;
  static pitch::SceneLoader loader(std::string(PITCHSIDE_ASSETS) + "/prefabs");
  const size_t before = world.objectCount();
  pitch::LoadResult r = loader.buildScene(world, std::string(fuzz::text(data, size)), "fuzz.json");
  fuzz::check(r.ok() == r.error.empty() && (r.ok() || r.roots.empty()));
  if (r.ok()) world.discardStaged(r.roots);
  fuzz::check(world.objectCount() == before);  // nothing of a load outlives it
  return 0;
}
