/*
 * Turns the object toward its target once per frame; while the target reference is empty, the
 * object keeps its last rotation.
 */
#include "minigames/drill/Goal_point_Arrow.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace minigames::drill {

void Goal_point_Arrow::reflect(pitch::TypeBuilder<Goal_point_Arrow>& t) {
  t.field("target", &Goal_point_Arrow::target);
}

void Goal_point_Arrow::update() {
  if (pitch::GameObject* g = target.get()) transform()->lookAt(g->transform());
}

}  // namespace minigames::drill
