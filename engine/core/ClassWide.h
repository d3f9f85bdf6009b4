#pragma once
// Registering a class-wide field with the registry beside the reset that puts it back, so the
// reset test can prove the reset complete (Registry::addClassWide).

#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace pitch {

// A plain field: `other` is any value unlike its start, which is what the field holds now.
template <class T>
void addClassWide(Registry& r, std::string name, T* field, T other) {
  r.addClassWide(
      {std::move(name), [field, other] { *field = other; }, [field, start = *field] { return *field == start; }});
}

// A reference to a scene's single instance: back at its start it refers to nothing at all, not
// merely to an object that is gone.
template <class T>
void addClassWide(Registry& r, std::string name, Ref<T>* field) {
  r.addClassWide({std::move(name),
                  [field] {
                    field->idSlot() = ObjectId{1, 1};
                  },
                  [field] { return field->id() == ObjectId{}; }});
}

}  // namespace pitch
