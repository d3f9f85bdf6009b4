/*
 * Gives each Object a slot in the process-wide table when it is constructed and frees the slot
 * when it is destroyed, taking freed slots before growing the table.
 */
#include "engine/core/Ref.h"

#include <algorithm>
#include <functional>

namespace pitch {

using objects::detail::Slot;
using objects::detail::table;
using objects::detail::Table;

Object::Object() {
  Table& t = table();
  if (t.slots.empty()) t.slots.push_back({});  // slot 0: the empty reference
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  Table& t = table();
  Slot& s = t.slots[id_.index];
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(id_.index);
  --t.live;
}

namespace objects {
size_t liveCount() { return table().live; }
// The constructor takes from the back of the list, so descending order hands out the lowest slot
// first: 5, 3, 1 gives 1, then 3.
void orderFreeSlots() { std::sort(table().free.begin(), table().free.end(), std::greater<>()); }
bool freeSlotsInOrder() { return std::is_sorted(table().free.begin(), table().free.end(), std::greater<>()); }
}  // namespace objects

}  // namespace pitch
