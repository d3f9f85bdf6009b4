// The cricket teams file: any text reads to a list of sides that can bat, within the reader's
// bounds, whatever it holds.
#include "cricket/TeamData.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  using cricket::TeamData;
  const std::vector<cricket::Team> teams = TeamData::Parse(fuzz::text(data, size), "fuzz.txt");
  fuzz::check(teams.size() <= TeamData::kMaxTeams);
  for (const cricket::Team& t : teams) {
    fuzz::check(t.players.size() >= 2 && t.players.size() <= TeamData::kMaxBatters);
    fuzz::check(t.name.size() <= TeamData::kMaxNameBytes && t.shortName.size() <= TeamData::kMaxNameBytes);
    for (const cricket::Player1& p : t.players) fuzz::check(p.name.size() <= TeamData::kMaxNameBytes && !p.isOut);
  }
  return 0;
}
