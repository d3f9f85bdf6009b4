#pragma once
// Identity of scene objects and components, and weak references to them.
//
// Every object and component holds a slot in one table of live objects. A `Ref<T>` is a slot index
// plus the generation the slot had when the reference was taken; once the target is destroyed the
// slot's generation moves on and every old reference reads as empty. Game code holds these, never
// raw pointers to other objects, so a reference can outlive its target safely.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace pitch {

struct ObjectId {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

namespace objects {
namespace detail {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct Table {
  std::vector<Slot> slots;  // slot 0 stays empty once the first object takes a slot
  std::vector<uint32_t> free;
  size_t live = 0;
};
// Every reference resolves through here, many times a frame. Constant-initialised, so a look-up
// needs no first-use guard and inlines to a bounds check and two loads; it also outlives every
// object, whenever that is destroyed. A standard library whose vector cannot be made at compile
// time (the web build's) initialises it with the program, before any object exists.
#if defined(__cpp_lib_constexpr_vector) && __cpp_lib_constexpr_vector >= 201907L
constinit inline Table gTable;
#else
inline Table gTable;
#endif
inline Table& table() { return gTable; }
}  // namespace detail

inline Object* lookup(ObjectId id) {
  const detail::Table& t = detail::gTable;
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const detail::Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}
size_t liveCount();
// Puts the free slots in the order a fresh table hands slots out, lowest first, so that once
// every object is gone the next ones take the slots they would in a fresh process (a particle
// system without a seed of its own seeds by its slot). A reset does this; the table itself stays
// the process's, as a reference must read as empty, never as another object, in every run.
void orderFreeSlots();
bool freeSlotsInOrder();
}  // namespace objects

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : id_(p ? p->id() : ObjectId{}) {}  // NOLINT: references convert like pointers
  Ref(std::nullptr_t) {}                        // NOLINT
  template <class U>
  Ref(const Ref<U>& o) : id_(o.get() ? o.id() : ObjectId{}) {  // NOLINT
    static_assert(std::is_base_of_v<T, U>);
  }

  T* get() const { return static_cast<T*>(objects::lookup(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  ObjectId id() const { return id_; }
  ObjectId& idSlot() { return id_; }  // for loaders that resolve references after creation
  void reset() { id_ = {}; }

 private:
  ObjectId id_;
};

}  // namespace pitch
