#pragma once
// What the match tells a newcomer before the first kick-off: a prompt over the pass button that
// pulses until the kick-off is played, and which way the user's side attacks, an arrow that
// stays a few seconds into the match. Both are children of this object, shown and hidden here.
// The prompt's texts speak to the device in use (kit/DeviceHint.h on the prompt's labels). The
// same prompt comes back whenever a throw-in or a corner of the user's side waits for the pass
// button (the match waits for it as long as it takes), saying which.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace pitch::ui {
class Image;
}

namespace kit {
class DeviceHint;
}

namespace football {

class CoreGame;

class KickOffPrompt : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<KickOffPrompt>& t);
  pitch::Ref<pitch::GameObject> passButton;    // the on-screen pass button the prompt stands over
  pitch::Ref<pitch::GameObject> prompt;        // "press pass to kick off"
  pitch::Ref<pitch::GameObject> attack;        // the attack direction
  pitch::Ref<pitch::ui::Image> attackArrow;    // its arrow, turned toward the goal on screen
  pitch::Ref<pitch::GameObject> attackLabel;   // its words, on the other side of the arrow
  pitch::Ref<pitch::GameObject> attackBeside;  // the panel stands beside it (the scoreboard), clear of play
  pitch::Ref<pitch::Transform> attackGoal;     // the goal the user's side attacks
  float attackSeconds = 3;                     // the arrow stays this long into the match
  pitch::Ref<kit::DeviceHint> promptHint;      // the prompt's first line, told what waits
  std::string kickOffHint = "match.kickOff", throwInHint = "match.throwIn", cornerHint = "match.corner";

  void start() override;
  void lateUpdate() override;

 private:
  pitch::Ref<CoreGame> core_;
  static void mirror(pitch::GameObject* child, float s);

  // The text table's hint for what the pass button is waiting for now, or none.
  const std::string* waitingFor(const CoreGame& game) const;
  double kickedOffAt_ = -1;  // unscaled time of the kick-off
  int arrowSide_ = 0;        // -1 left, 1 right, 0 not yet chosen
};

}  // namespace football
