#pragma once
// The table of the user's pool, on the panel before each pool innings: every team of the pool
// with its matches played, won and lost, the user's row lit, and the user's place.
//
// The tournament plays only the user's innings; the other teams' games are the table's own,
// made without the game's random draws so the series plays the same with or without it. In each
// round the user meets the next opponent of the drawn schedule, and the other teams play the
// rest of that round of a round robin (every pair meets once; when they are odd, each rests
// once), so after any round every team has played as many games or one fewer. The stronger
// side takes such a game: a drawn qualifier before a team that does not go through, the better
// seed between qualifiers, the higher skill (then the earlier in the pool) otherwise, so the
// table runs toward the qualifiers the tournament drew.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace pitch::ui {
class RectTransform;
class Text;
}  // namespace pitch::ui

namespace cricket {

class PoolTable : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<PoolTable>& t);

  struct Standing {
    int team = -1;
    int played = 0, won = 0, lost = 0;
  };
  struct Pool {
    std::vector<int> teams;  // in pool order, the user's among them
    int user = -1;
    std::vector<int> schedule;    // the user's opponents, round by round
    std::vector<int> qualifiers;  // drawn, best seed first
    std::vector<int> skills;      // by team index
  };
  // The standings after `rounds` rounds, of which the user won the first `userWins`; best first.
  static std::vector<Standing> Standings(const Pool& pool, int rounds, int userWins);
  // 1 for the first row.
  static int PlaceOf(const std::vector<Standing>& table, int team);

  pitch::Ref<pitch::GameObject> rowTemplate;  // children "Name", "P", "W", "L" with texts
  pitch::Ref<pitch::ui::RectTransform> rows;  // the rows share its height equally
  pitch::Ref<pitch::ui::Text> place;
  int rowCount = 7;
  pitch::Color userColor{1, 0.84f, 0.25f, 0.35f};
  pitch::Color otherColor{1, 1, 1, 0.06f};

  // Fills the table from the tournament as it stands.
  void Show();

  void start() override;
  void onEnable() override;

 private:
  void build();
  std::vector<pitch::Ref<pitch::GameObject>> built_;
};

}  // namespace cricket
