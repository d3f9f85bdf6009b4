#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CoreGame;
class Player;

// The marker under the controlled player; turns with the stick, lying flat on the grass.
class RotateSelector : public pitch::Component {
 public:
  float speedRotation = 90;  // kept for content; not used
  pitch::Ref<Player> player;
  pitch::Ref<CoreGame> coreGame;

  void start() override;
  void update() override;
};
