#pragma once
// The penalty shoot-out's score and kick counter. They live for the whole process because the
// shoot-out reloads its scene at every player turn; the shoot-out keeps them, and the front end
// sets them back to 0 before a new shoot-out, so they sit here where both can reach them.

namespace kit {

struct Shootout {
  static inline int myGoal = 0;  // the player's goals
  static inline int aiGoal = 0;  // the computer's goals
  // Kicks taken, 0 to 10: even means the player kicks next, odd the computer.
  static inline int count = 0;

  static void reset() {
    myGoal = 0;
    aiGoal = 0;
    count = 0;
  }
};

}  // namespace kit
