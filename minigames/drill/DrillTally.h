#pragma once
// The drill's running score, for a player who only watches: every shot the shooter fires ends as
// a goal (the ball inside the goal mouth), a save (the keeper touched or caught it and it stayed
// out) or a miss, told for a moment in large type, and the tally of shots, goals and saves stays
// on the screen. It sits on the ball, whose contacts tell it of the keeper's touch.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pitch {
class Transform;
namespace ui {
class Text;
}
}  // namespace pitch

namespace minigames::drill {

class ShootTest;

class DrillTally : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<DrillTally>& t);
  enum class Outcome { Goal, Save, Miss };

  pitch::Ref<ShootTest> drill;
  pitch::Ref<pitch::GameObject> keeper;
  pitch::Ref<pitch::Transform> goal;  // the middle of the goal line; its forward axis faces the pitch
  float mouthHalfWidth = 3.66f;
  float mouthHeight = 2.44f;
  float depth = 1.6f;        // behind the line, inside the net
  float decideAfter = 2.5f;  // seconds after the shot: still out by then, it is a save or a miss
  float verdictSeconds = 1.6f;
  pitch::Ref<pitch::ui::Text> tally;
  pitch::Ref<pitch::ui::Text> verdict;
  pitch::Ref<pitch::GameObject> verdictBox;  // shown with the verdict; the verdict's object when empty

  int shots = 0, goals = 0, saves = 0;

  static const char* verdictKey(Outcome o);

  void start() override;
  void update() override;
  void onCollisionEnter(const pitch::Collision& c) override;

 private:
  bool inGoalMouth() const;
  void decide(Outcome o);
  void showTally();
  void showVerdict(bool shown);
  bool open_ = false;  // a shot in flight not yet decided
  bool touched_ = false;
  double shotAt_ = 0;
  double verdictUntil_ = -1;
  int language_ = -1;
};

}  // namespace minigames::drill
