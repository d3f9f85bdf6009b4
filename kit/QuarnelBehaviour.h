#pragma once
// The kit's base component: caches what most scripts reach for on their own object (transform,
// rigid body, rectangle transform) when it wakes, and when it is disabled tells the effects
// below it (VFX.h) that their holder is going away, so they finish where they are, their last
// particles fading, instead of vanishing or hanging in the air.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace pitch {
class Rigidbody;
namespace ui {
class RectTransform;
}
}  // namespace pitch

namespace kit {

class QuarnelBehaviour : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<QuarnelBehaviour>& t);
  pitch::Ref<pitch::Transform> tx;
  pitch::Ref<pitch::Rigidbody> rb;
  pitch::Ref<pitch::ui::RectTransform> rt;

  void awake() override;
  void onDisable() override;
};

}  // namespace kit
