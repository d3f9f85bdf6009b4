#pragma once
// How the match went, for the full-time panel and the headless report: per side the goals (with
// scorer and minute), shots, shots on target, completed passes, tackles won and possession.
// Counted only from what the match already does: the ball's owner at every physics step, the
// pass, shot and tackle clip events of the players, and the score the goal trigger raises. It
// reads the match and changes nothing in it.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Ref.h"

namespace football {

class CoreGame;
class Player;

class MatchStats : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<MatchStats>& t);

  struct Side {
    int goals = 0;
    int shots = 0;
    int onTarget = 0;  // saved by the keeper or scored
    int passes = 0;    // completed: the next player on the ball was a team-mate
    int tackles = 0;   // won: the ball came away to the tackler's side
    int possessionSteps = 0;
  };
  struct GoalEntry {
    std::string scorer;  // the player's name
    bool local = false;  // the side the goal counts for
    bool ownGoal = false;
    int minute = 0;  // of the match clock, counted from 1 as a broadcast shows it
    double gameTime = 0;
  };

  Side local, visit;
  std::vector<GoalEntry> goals;

  // Possession in whole per cent; the two sides add up to 100 (50 each before anyone has the ball).
  int possession(bool localSide) const;
  const Side& side(bool localSide) const { return localSide ? local : visit; }
  // The report's "match" block.
  pitch::json toJson() const;

  // From the players' clip events, after they checked that they have the ball.
  void notePass(const Player& by);
  void noteShot(const Player& by);
  void noteTackle(const Player& by);

  void start() override;
  void fixedUpdate() override;
  void lateUpdate() override;

 private:
  enum : int { kNone = -1, kVisit = 0, kLocal = 1 };
  static int sideOf(const pitch::GameObject* go);
  Side& sideStats(int s) { return s == kLocal ? local : visit; }
  void observe();

  pitch::Ref<CoreGame> core_;
  pitch::Ref<pitch::GameObject> lastOwner_;
  int pendingPass_ = kNone, pendingShot_ = kNone, pendingTackle_ = kNone;
  int scoreLocal_ = 0, scoreVisit_ = 0;
  bool restart_ = false;  // the ball is out of play: what was pending is over
};

}  // namespace football
