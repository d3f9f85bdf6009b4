#pragma once
// The state that belongs to one run of the game rather than to the process: the settings store,
// the log, what the player pressed, the library of materials, the lists of cameras and lights,
// the advertisements asked for, the warnings already given. A module keeps its part in a slot of
// the current run, made on its first use there and gone with the run, so every run (the
// program's, or each test's) starts from fresh servers and leaves nothing for the next one.
//
// Making a run makes it current until it goes; runs nest. Outside every run the process's own
// stands in, and resetProcessState() empties it. What must outlive a run (the class-wide fields
// that cross scene loads and the type registry) is not kept here.

#include "engine/core/StateSlots.h"

namespace pitch {

class Run {
 public:
  Run();
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // The innermost run alive, else the process's own.
  static Run& current();
  // Empties the process's own run (what tests use between cases that make no run).
  static void resetProcess();

  // This run's T, value-initialised on first use. T is a module's private state type.
  template <class T>
  T& get() {
    return state_.get<T>();
  }

 private:
  struct Process {};
  explicit Run(Process);

  StateSlots<Run> state_;
  Run* previous_ = nullptr;
};

}  // namespace pitch
