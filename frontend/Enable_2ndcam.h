#pragma once
// The walk-on scene's two views: the first shows the player's side walking out, enable2nd
// switches to the second camera on the other side, and startMatch goes to the cup stage screen.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace frontend {

class Enable_2ndcam : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<Enable_2ndcam>& t);
  pitch::Ref<pitch::GameObject> Secondcam, secondplayerss, firstplayers;

  void enable2nd();
  void startMatch();
};

}  // namespace frontend
