#pragma once
// The scene's one instance of each kit role (the shot controller, the goal judge, ...), so that
// the other roles reach it without a reference set in the scene. Weak: it reads empty once the
// instance is gone, and resetCurrent() forgets them all between tests.

#include "engine/core/Ref.h"

namespace minigames::penalty {

template <class T>
struct Current {
  static inline pitch::Ref<T> ref;
};

void resetCurrent();

}  // namespace minigames::penalty
