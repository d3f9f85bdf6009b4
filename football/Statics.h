#pragma once
// Every class-wide field of the football game, reset in one place so tests do not leak into each
// other. Other football files with class-wide state add their resets to resetFootballStatics().

void resetFootballStatics();

namespace football {
// The cup stage index (`SelectTeamManager.myIndex`) and the cup flag
// (`Tournament_Manager.Tournament`), read by the final whistle. They live with team selection and
// the competitions; these accessors reach them from the match.
int cupStageIndex();
void setCupStageIndex(int index);
bool cupFlag();
void setCupFlag(bool cup);
}  // namespace football
