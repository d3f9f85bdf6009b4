#pragma once
// The end of the walk-on: the first figure tagged "playercome" to arrive opens `panelopen` and
// closes `panelopen2`.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace minigames::drill {

class playercomeeee : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<playercomeeee>& t);
  pitch::Ref<pitch::GameObject> panelopen;
  pitch::Ref<pitch::GameObject> panelopen2;
  void onTriggerEnter(pitch::Collider* other) override;
};

}  // namespace minigames::drill
