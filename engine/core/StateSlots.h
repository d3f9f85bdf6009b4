#pragma once
// One state of each type, made on first use and undone the other way round, the last made first:
// what a run keeps for the servers (Run.h) and what a world keeps about its own objects (World.h).
// Each owner counts its own slots, so a world's few states make a short table.

#include <cstddef>
#include <vector>

namespace pitch {

namespace detail {
class SlotStore {
 public:
  SlotStore() = default;
  SlotStore(const SlotStore&) = delete;
  SlotStore& operator=(const SlotStore&) = delete;
  ~SlotStore() { clear(); }
  // Undoes every state; a state's destructor only lets go of what it holds, reaching for no other.
  void clear();

 protected:
  void* find(size_t index) const { return index < slots_.size() ? slots_[index].object : nullptr; }
  void* make(size_t index, void* (*create)(), void (*destroy)(void*));

 private:
  struct Slot {
    void* object = nullptr;
    void (*destroy)(void*) = nullptr;
  };
  std::vector<Slot> slots_;
  std::vector<size_t> made_;  // slot indices in the order they were made
};
}  // namespace detail

template <class Owner>
class StateSlots : public detail::SlotStore {
 public:
  // This owner's T, value-initialised on first use. T is a module's private state type.
  template <class T>
  T& get() {
    const size_t i = slotOf<T>();
    if (void* p = find(i)) return *static_cast<T*>(p);
    return *static_cast<T*>(make(
        i, [] { return static_cast<void*>(new T()); }, [](void* p) { delete static_cast<T*>(p); }));
  }

 private:
  static size_t nextSlot() {
    static size_t next = 0;
    return next++;
  }
  template <class T>
  static size_t slotOf() {
    static const size_t index = nextSlot();
    return index;
  }
};

}  // namespace pitch
