// Football team files: read in order up to the first thing that cannot be used, never past the
// line-up's slots.
#include "football/TeamFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  const football::TeamFile team = football::readTeamFile(fuzz::text(data, size), 8, 10);
  fuzz::check(team.colors.size() <= 8 && team.players.size() <= 10);
  for (const football::TeamFile::Player& p : team.players) fuzz::check(!p.speed || std::isfinite(*p.speed));
  fuzz::check(team.hasColorList || team.colors.empty());
  return 0;
}
