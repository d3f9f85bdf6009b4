#pragma once
// Small steps the front-end components share.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace frontend {

// Shows or hides an object when it is there; a missing one is skipped.
inline void show(const pitch::Ref<pitch::GameObject>& object, bool visible) {
  if (pitch::GameObject* go = object.get()) go->setActive(visible);
}

}  // namespace frontend
