#pragma once
// What the match tells a newcomer before the first kick-off: a prompt over the pass button that
// pulses until the kick-off is played, and which way the user's side attacks, an arrow that
// stays a few seconds into the match. Both are children of this object, shown and hidden here.
// The prompt names the key the player's bindings give the pass, and leaves the key out when
// there is none or the player is on a touch screen.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace pitch::ui {
class Image;
}
namespace kit {
class TranslatableText;
}

namespace football {

class CoreGame;

class KickOffPrompt : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<KickOffPrompt>& t);
  pitch::Ref<pitch::GameObject> passButton;   // the on-screen pass button the prompt stands over
  pitch::Ref<pitch::GameObject> prompt;       // "press pass to kick off"
  pitch::Ref<pitch::GameObject> attack;       // the attack direction
  pitch::Ref<pitch::ui::Image> attackArrow;   // its arrow, turned toward the goal on screen
  pitch::Ref<pitch::Transform> attackGoal;    // the goal the user's side attacks
  float attackSeconds = 3;                    // the arrow stays this long into the match
  pitch::Ref<kit::TranslatableText> keyHint;  // "or press {0}": filled with the pass key's name

  void start() override;
  void lateUpdate() override;

 private:
  pitch::Ref<CoreGame> core_;
  double kickedOffAt_ = -1;  // unscaled time of the kick-off
  bool hasKey_ = false;      // the pass has a key to name
  int arrowSide_ = 0;        // -1 left, 1 right, 0 not yet chosen
};

}  // namespace football
