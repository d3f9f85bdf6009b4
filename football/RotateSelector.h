#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace football {

class CoreGame;
class Player;

// The marker under the controlled player; turns with the stick, lying flat on the grass.
class RotateSelector : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<RotateSelector>& t);
  float speedRotation = 90;  // kept for content; not used
  pitch::Ref<Player> player;
  pitch::Ref<CoreGame> coreGame;

  void start() override;
  void update() override;
};

}  // namespace football
