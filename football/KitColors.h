#pragma once

namespace football {
// Puts the kit colours read from the team files (CoreGame's colorsTeamLocal / colorsTeamVisit)
// on the figures of the two sides: outfield players wear colours 0 (shirt) and 1 (shorts), the
// keepers colours 4 and 5.

class CoreGame;

// Dresses the local side when `local` is set and the computer side when `visit` is set.
void applyKitColors(CoreGame& game, bool local, bool visit);

}  // namespace football
