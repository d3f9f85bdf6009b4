#pragma once
// The football cup path's class-wide state. It lives for the whole process and crosses every
// scene load: team selection owns the stage index (its `myIndex`), the mode screen sets the cup
// flag (`Tournament`), the match's final whistle and the shoot-out's reward read or advance
// them. Both names are references to the fields here, so there is one copy of each.
//
// Stages: 1 and 2 group matches, 3 quarter-final, 4 and 5 semi-finals, 6 the final. Nothing
// bounds the index (the shoot-out may push it past the final); screens show an index outside
// the stages as the nearest stage.

#include <algorithm>

namespace kit {

struct CupPath {
  static constexpr int kFirstStage = 1;
  static constexpr int kFinalStage = 6;

  static inline int stageIndex = kFirstStage;
  // True while the player is on the cup path rather than in a friendly.
  static inline bool cup = false;

  // The stage a screen shows for the index.
  static int shownStage() { return std::clamp(stageIndex, kFirstStage, kFinalStage); }
  // A win here ends the cup.
  static bool atFinal() { return stageIndex >= kFinalStage; }

  static void reset() {
    stageIndex = kFirstStage;
    cup = false;
  }
};

}  // namespace kit
