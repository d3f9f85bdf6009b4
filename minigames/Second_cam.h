#pragma once
// On the back camera object of the shoot-out: enabling it sets up the computer's kick (the
// computer's kicker in, the player's out, the keeper under the player's hand, the front camera
// gone). `Secondcam` stays set until the reload that starts the next player turn.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pitch {
class Rigidbody;
}

namespace minigames {

class Second_cam : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Second_cam>& t);
  static inline bool Secondcam = false;

  pitch::Ref<pitch::Rigidbody> Realbal;
  pitch::Ref<pitch::GameObject> KIckplayer;
  pitch::Ref<pitch::GameObject> Userplayer;
  pitch::Ref<pitch::GameObject> Maincam;
  pitch::Ref<pitch::GameObject> line;
  pitch::Ref<pitch::GameObject> keeper;
  pitch::Ref<pitch::GameObject> pause;
  std::string anim;  // the keeper's animator controller for the computer's kick

  void onEnable() override;
  void update() override;
};

}  // namespace minigames
