#pragma once
// The football cup path's class-wide state. It lives for the whole process and crosses every
// scene load: team selection owns the stage index (its `myIndex`), the mode screen sets the cup
// flag (`Tournament`), the match's final whistle and the shoot-out's reward read or advance
// them.

namespace kit {

struct CupPath {
  // 0 before the cup starts; group matches, quarter-final, semi-final and final follow.
  static inline int stageIndex = 0;
  // True while the player is on the cup path rather than in a friendly.
  static inline bool cup = false;

  static void reset() {
    stageIndex = 0;
    cup = false;
  }
};

}  // namespace kit
