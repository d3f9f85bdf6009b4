/*
 * Makes states on demand and records their order, so that clear can undo them backwards.
 */
#include "engine/core/StateSlots.h"

namespace pitch::detail {

void* SlotStore::make(size_t index, void* (*create)(), void (*destroy)(void*)) {
  void* object = create();  // which may make other slots first
  // Done after create, since a nested make may have resized the table.
  if (index >= slots_.size()) slots_.resize(index + 1);
  slots_[index] = {object, destroy};
  made_.push_back(index);
  return object;
}

void SlotStore::clear() {
  while (!made_.empty()) {
    Slot& s = slots_[made_.back()];
    made_.pop_back();
    void* object = s.object;
    // Emptied first, so find no longer returns an object being destroyed.
    s.object = nullptr;
    s.destroy(object);
  }
}

}  // namespace pitch::detail
