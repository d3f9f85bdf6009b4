#pragma once
// The cricket tournament: two pools and a knock-out bracket. The user meets every other team of
// its pool once, in random order; the four other qualifiers of each pool are drawn at the start,
// weighted by skill; the user's seeding among its pool's qualifiers drops one place per innings
// lost, and a fourth loss ends the series. Knock-out ties without the user go to a coin toss.
//
// Progress lives in class-wide fields that survive the cricket scene's reload; the pools and the
// knock-out ties live in the component, for as long as one scene plays the series.
//
// The scene's pools name teams by their place in the teams file; Restart turns them into team
// list indices, leaving out a place the file's reader left out (logged), so no team stands in
// another's place and no pool names a team that is not there. A team in neither pool joins the
// smaller of the two. A knock-out slot left empty by a pool too small to fill its qualifiers
// never wins its tie: its opponent goes through, the user too (a walkover, no innings played).

#include <climits>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pitch::ui {
class Text;
}

namespace cricket {

class TournamentManager : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<TournamentManager>& t);

  struct Pool {
    std::vector<int> teams;    // places in the teams file, set in the scene; team indices after Restart
    std::vector<int> winners;  // the pool's qualifiers in seeding order, drawn by Restart
    static void describe(pitch::StructFields<Pool>& f);
  };
  struct BracketUI {
    pitch::Ref<pitch::ui::Text> teamName1, teamName2;
    pitch::Ref<pitch::GameObject> enableOnLoss1, enableOnWin1, enableOnLoss2, enableOnWin2;
    static void describe(pitch::StructFields<BracketUI>& f);
  };
  struct UIStuff {
    BracketUI finalBracket;
    std::vector<BracketUI> semiFinalBrackets;
    std::vector<BracketUI> quarterFinalBrackets;
    static void describe(pitch::StructFields<UIStuff>& f);
  };
  struct Bracket {
    int team1 = -1, team2 = -1;
    BracketUI myUI;
    // Shows the two teams' names on its display.
    Bracket(const BracketUI& ui, int t1, int t2);
  };

  std::vector<int> runsRequiredProgression{8, 9, 11, 14, 18, 23, 29, 36, 44, 53};
  UIStuff uiStuff;
  std::vector<Pool> pools;
  std::optional<Bracket> finals;
  std::vector<Bracket> semiFinals;     // empty until built
  std::vector<Bracket> quarterFinals;  // empty until built

  // ---- class-wide progress
  static inline pitch::Ref<TournamentManager> single;
  static inline int playerTeam = 0;
  static inline int playerPoolIndex = -1;  // which of the pools holds the user's team
  static inline int currentGameInSeries = 0;
  static inline int playerPlaceInBrackets = 0;
  static inline int wins = 0;
  static inline int losses = 0;
  static inline std::vector<int> poolCombatOrder;
  // The user's pool opponents in the order drawn, the ones played included (for the pool table).
  static inline std::vector<int> poolSchedule;
  static bool WonTourney() { return wonTourney_; }
  static bool GotSecond() { return gotSecond_; }
  static bool InFinals() { return inFinals_; }
  static void resetClassState();
  static void registerClassWide(pitch::Registry& r);

  // The pool holding the user's team in this scene's pools; null before Restart.
  Pool* playerPool();

  void Restart(int playerUsingTeam);
  int FindFirstOpponent();
  // Records the innings just played; the next opponent, or -1 when the user plays no more.
  int FindNextOpponent(bool playerWon);
  static int RequiredRuns();
  static int GetCurrentOpponent();

  void awake() override;

 private:
  std::vector<int> BracketWinners(std::vector<Bracket>& brackets, bool playerWon);
  static std::vector<int> drawQualifiers(std::vector<int> candidates);
  // Builds the next knock-out round; the user's opponent in it, -1 when the user plays no more,
  // or kWalkover when the user's tie has no one in it.
  int nextKnockOutOpponent(bool playerWon);
  static constexpr int kWalkover = -2;
  void resolvePools();
  std::vector<std::vector<int>> scenePools_;  // the pools' places in the file, as the scene set them
  bool poolsResolved_ = false;

  static inline bool wonTourney_ = false;
  static inline bool gotSecond_ = false;
  static inline bool inFinals_ = false;
};

}  // namespace cricket
