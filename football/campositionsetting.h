#pragma once
// Pitch volumes that tidy up play, told apart by their own tag: a "boundry" volume outside the
// field sends an outfield player who runs into it home; a "rit" volume sends its keeper home when
// the ball enters it (the ball is far enough away for the keeper to stop chasing).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace football {

class campositionsetting : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<campositionsetting>& t);
  pitch::Ref<pitch::GameObject> keeper;

  void start() override;
  void onTriggerEnter(pitch::Collider* other) override;
};

}  // namespace football
