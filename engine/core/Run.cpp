#include "engine/core/Run.h"

namespace pitch {

namespace {
Run* gInnermost = nullptr;
}  // namespace

Run::Run() : previous_(gInnermost) { gInnermost = this; }

Run::Run(Process) {}

Run::~Run() {
  clear();
  if (gInnermost == this) gInnermost = previous_;
}

Run& Run::current() {
  if (gInnermost) return *gInnermost;
  // Made once and never destroyed: a module may still reach for it while the process exits.
  static Run* process = new Run(Process{});
  return *process;
}

void Run::resetProcess() {
  Run* innermost = gInnermost;
  gInnermost = nullptr;
  current().clear();
  gInnermost = innermost;
}

size_t Run::nextSlot() {
  static size_t next = 0;
  return next++;
}

void* Run::make(size_t index, void* (*create)(), void (*destroy)(void*)) {
  void* object = create();  // which may make other slots first
  if (index >= slots_.size()) slots_.resize(index + 1);
  slots_[index] = {object, destroy};
  made_.push_back(index);
  return slots_[index].object;
}

void Run::clear() {
  // A state's destructor only lets go of what it holds; it reaches for no other state.
  while (!made_.empty()) {
    Slot& s = slots_[made_.back()];
    made_.pop_back();
    void* object = s.object;
    s.object = nullptr;
    s.destroy(object);
  }
}

}  // namespace pitch
