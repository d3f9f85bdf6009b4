#pragma once
// The side and mode choice before an innings, made visible: the chosen teams' names, the
// chosen team panels outlined (each panel's child "Selected"), the chosen mode lit, the
// opponents' row only for a single match, and the start button live only once a batting side
// is chosen (until then a line under it says what it waits for).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace pitch {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace pitch

namespace cricket {

class TeamListPanel;

class SideChoiceDisplay : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<SideChoiceDisplay>& t);
  pitch::Ref<pitch::ui::Text> battingChoice;
  pitch::Ref<pitch::ui::Text> fieldingChoice;
  pitch::Ref<pitch::ui::Image> singleButton;
  pitch::Ref<pitch::ui::Image> tournamentButton;
  pitch::Ref<pitch::ui::Button> startButton;
  pitch::Ref<pitch::GameObject> opponentRow;
  pitch::Ref<pitch::GameObject> playHint;
  pitch::Ref<TeamListPanel> battingList;
  pitch::Ref<TeamListPanel> fieldingList;
  pitch::Color chosenColor{0.98f, 0.78f, 0.18f, 1};
  pitch::Color otherColor{0.2f, 0.3f, 0.45f, 1};

  void update() override;

 private:
  void outline(TeamListPanel* list, int chosen);
  int shownBatting_ = -2, shownFielding_ = -2, shownMode_ = -1, shownLanguage_ = -1;
};

}  // namespace cricket
