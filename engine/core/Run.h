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

#include <cstddef>
#include <vector>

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
    const size_t i = slotOf<T>();
    if (i < slots_.size() && slots_[i].object) return *static_cast<T*>(slots_[i].object);
    return *static_cast<T*>(make(
        i, [] { return static_cast<void*>(new T()); }, [](void* p) { delete static_cast<T*>(p); }));
  }

 private:
  struct Process {};
  explicit Run(Process);
  struct Slot {
    void* object = nullptr;
    void (*destroy)(void*) = nullptr;
  };
  static size_t nextSlot();
  template <class T>
  static size_t slotOf() {
    static const size_t index = nextSlot();
    return index;
  }
  void* make(size_t index, void* (*create)(), void (*destroy)(void*));
  void clear();

  std::vector<Slot> slots_;
  std::vector<size_t> made_;  // slot indices in the order they were made; undone the other way
  Run* previous_ = nullptr;
};

}  // namespace pitch
