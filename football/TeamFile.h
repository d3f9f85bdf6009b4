#pragma once
// Reading one team file (see CoreGameSetup.cpp for its form) into plain values, without a match:
// what LoadTeams puts on the line-ups, and what the fuzzing harness feeds hostile files to.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace football {

struct TeamFile {
  struct Player {
    std::string name, skin, type;
    std::optional<float> speed;  // missing when reading stopped at this entry's speed
  };
  std::string shortName;  // the three letters a scoreboard shows ("short" on the root); may be empty
  bool hasColorList = false;
  std::vector<pitch::Color> colors;  // the "colors" list in order, as far as it was read
  std::vector<Player> players;       // the outfield entries (1, 2, ...) in order, as far as read
  std::string error;                 // why reading stopped early; empty when the file was read whole
  // What a file read whole still leaves to the scene ("line 3: the <colors> list holds no
  // colour; ..."), for the log: a list with nothing in it is no error, but it says nothing.
  std::vector<std::string> notes;
};

// Reads in file order and stops at the first thing it cannot use, as LoadTeams does: invalid XML,
// a missing list, a number that does not parse or is not finite, a colour beyond `colorSlots` or
// a player beyond `playerSlots`.
TeamFile readTeamFile(std::string_view text, size_t colorSlots, size_t playerSlots);

}  // namespace football
