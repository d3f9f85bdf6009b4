/*
 * Runs one tournament for the user's team, from the draw to the final. Restart comes first: it
 * fills the pools, draws the user's schedule and picks the qualifiers. FindFirstOpponent then
 * gives the first opponent, and one FindNextOpponent call per innings records the result and gives
 * the next, from poolCombatOrder while it has entries and from the knock-out rounds afterwards.
 * Each later round is built from the winners of the one before, once the user's result there is
 * known.
 */
#include "cricket/TournamentManager.h"

#include <algorithm>

#include "cricket/TeamData.h"
#include "cricket/UIInfo.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "kit/UtilityExtensions.h"

namespace cricket {

using namespace pitch;
using kit::UtilityExtensions;

void TournamentManager::Pool::describe(StructFields<Pool>& f) {
  f.field("teams", &Pool::teams);
  f.field("winners", &Pool::winners);
}

void TournamentManager::BracketUI::describe(StructFields<BracketUI>& f) {
  f.field("teamName1", &BracketUI::teamName1);
  f.field("teamName2", &BracketUI::teamName2);
  f.field("enableOnLoss1", &BracketUI::enableOnLoss1);
  f.field("enableOnWin1", &BracketUI::enableOnWin1);
  f.field("enableOnLoss2", &BracketUI::enableOnLoss2);
  f.field("enableOnWin2", &BracketUI::enableOnWin2);
}

void TournamentManager::UIStuff::describe(StructFields<UIStuff>& f) {
  f.field("finalBracket", &UIStuff::finalBracket);
  f.field("semiFinalBrackets", &UIStuff::semiFinalBrackets);
  f.field("quarterFinalBrackets", &UIStuff::quarterFinalBrackets);
}

namespace {

// Returns a reference, so the fallback is a static string that outlives the call.
const std::string& teamName(int index) {
  static const std::string none = "-";
  const Team* t = TeamData::single ? TeamData::single->team(index) : nullptr;
  return t ? t->name : none;
}

int skillOf(int index) {
  const Team* t = TeamData::single ? TeamData::single->team(index) : nullptr;
  return t ? t->skill : 100;
}

// Reads a slot that may not exist: index 3 of three winners gives -1, which marks the bracket slot
// as empty.
int at(const std::vector<int>& v, int i) {
  return UtilityExtensions::IsValidIndexFor(i, v) ? v[static_cast<size_t>(i)] : -1;
}

// A tie with no display in the scene gets one whose references are all null; it is still played,
// only not shown.
TournamentManager::BracketUI uiAt(const std::vector<TournamentManager::BracketUI>& v, int i) {
  return UtilityExtensions::IsValidIndexFor(i, v) ? v[static_cast<size_t>(i)] : TournamentManager::BracketUI{};
}

}  // namespace

TournamentManager::Bracket::Bracket(const BracketUI& ui, int t1, int t2) : team1(t1), team2(t2), myUI(ui) {
  if (myUI.teamName1) myUI.teamName1->text = teamName(t1);
  if (myUI.teamName2) myUI.teamName2->text = teamName(t2);
}

void TournamentManager::reflect(TypeBuilder<TournamentManager>& t) {
  t.field("runsRequiredProgression", &TournamentManager::runsRequiredProgression);
  t.field("uiStuff", &TournamentManager::uiStuff);
  t.field("pools", &TournamentManager::pools);
}

void TournamentManager::registerClassWide(pitch::Registry& r) {
  pitch::addClassWide(r, "TournamentManager.single", &single);
  pitch::addClassWide(r, "TournamentManager.playerTeam", &playerTeam, 3);
  pitch::addClassWide(r, "TournamentManager.playerPoolIndex", &playerPoolIndex, 1);
  pitch::addClassWide(r, "TournamentManager.currentGameInSeries", &currentGameInSeries, 2);
  pitch::addClassWide(r, "TournamentManager.playerPlaceInBrackets", &playerPlaceInBrackets, 2);
  pitch::addClassWide(r, "TournamentManager.wins", &wins, 2);
  pitch::addClassWide(r, "TournamentManager.losses", &losses, 1);
  pitch::addClassWide(r, "TournamentManager.poolCombatOrder", &poolCombatOrder, std::vector<int>{2, 5});
  pitch::addClassWide(r, "TournamentManager.poolSchedule", &poolSchedule, std::vector<int>{2, 5});
  pitch::addClassWide(r, "TournamentManager.wonTourney", &wonTourney_, true);
  pitch::addClassWide(r, "TournamentManager.gotSecond", &gotSecond_, true);
  pitch::addClassWide(r, "TournamentManager.inFinals", &inFinals_, true);
}

void TournamentManager::resetClassState() {
  single.reset();
  playerTeam = 0;
  playerPoolIndex = -1;
  currentGameInSeries = 0;
  playerPlaceInBrackets = 0;
  wins = 0;
  losses = 0;
  poolCombatOrder.clear();
  poolSchedule.clear();
  wonTourney_ = false;
  gotSecond_ = false;
  inFinals_ = false;
}

void TournamentManager::awake() { single = this; }

TournamentManager::Pool* TournamentManager::playerPool() {
  return UtilityExtensions::IsValidIndexFor(playerPoolIndex, pools) ? &pools[static_cast<size_t>(playerPoolIndex)]
                                                                    : nullptr;
}

// Picks a candidate at random and lets it through with its skill as a percentage, until four are
// in. With skill 25 a pick qualifies on rolls 0 to 24; a refused team stays in the list and may be
// picked again. The result is in the order drawn.
std::vector<int> TournamentManager::drawQualifiers(std::vector<int> candidates) {
  std::vector<int> winners;
  while (winners.size() < 4) {
    // A draw that can no longer accept anyone would go on for ever: stop with fewer.
    const bool anyone = std::any_of(candidates.begin(), candidates.end(), [](int t) { return skillOf(t) > 0; });
    if (!anyone) {
      log::warning("cricket tournament: a pool has fewer than four teams that can qualify; {} drawn", winners.size());
      break;
    }
    const int pick = UtilityExtensions::RandomElement(candidates);
    if (random::range(0, 100) < skillOf(pick)) {
      candidates.erase(std::find(candidates.begin(), candidates.end(), pick));
      winners.push_back(pick);
    }
  }
  return winners;
}

void TournamentManager::resolvePools() {
  // The scene's places are copied once, because teams is overwritten below. A second Restart that
  // read teams again would take indices for places, and would keep a team that had joined a pool
  // the time before.
  if (!poolsResolved_) {
    scenePools_.clear();
    for (const Pool& p : pools) scenePools_.push_back(p.teams);
    poolsResolved_ = true;
  }
  const TeamData* data = TeamData::single.get();
  for (size_t i = 0; i < pools.size() && i < scenePools_.size(); ++i) {
    pools[i].teams.clear();
    for (int place : scenePools_[i]) {
      const int team = data ? data->indexOfPlaceInFile(place) : -1;
      if (team < 0)
        log::warning(
            "cricket tournament: pool {} names team {} of the teams file, which is not there; the pool "
            "plays without it",
            i + 1, place + 1);
      else
        pools[i].teams.push_back(team);
    }
  }
}

void TournamentManager::Restart(int playerUsingTeam) {
  resolvePools();
  losses = 0;
  wins = 0;
  inFinals_ = false;
  playerTeam = playerUsingTeam;
  currentGameInSeries = 0;
  playerPlaceInBrackets = 0;
  finals.reset();
  semiFinals.clear();
  quarterFinals.clear();
  playerPoolIndex = -1;
  for (size_t i = 0; i < pools.size() && playerPoolIndex < 0; ++i)
    if (std::find(pools[i].teams.begin(), pools[i].teams.end(), playerTeam) != pools[i].teams.end())
      playerPoolIndex = static_cast<int>(i);
  if (playerPoolIndex < 0 && !pools.empty() && TeamData::single && TeamData::single->team(playerTeam)) {
    // Every side the picker offers can play a tournament.
    playerPoolIndex = pools.size() > 1 && pools[1].teams.size() < pools[0].teams.size() ? 1 : 0;
    // Pools of equal size give the first one; with 6 and 5 teams the user joins the second. This
    // comes before the schedule is drawn, which needs the user's pool.
    pools[static_cast<size_t>(playerPoolIndex)].teams.push_back(playerTeam);
    log::info("cricket tournament: team {} is in no pool and joins pool {}", playerTeam, playerPoolIndex + 1);
  }
  poolCombatOrder.clear();
  poolSchedule.clear();
  Pool* mine = playerPool();
  if (!mine) {
    log::warning("cricket tournament: team {} is in no pool", playerTeam);
    return;
  }
  std::vector<int> rest = UtilityExtensions::Without(mine->teams, {playerTeam});
  while (!rest.empty()) {
    const int pick = UtilityExtensions::RandomElement(rest);
    rest.erase(std::find(rest.begin(), rest.end(), pick));
    poolCombatOrder.push_back(pick);
  }
  // FindNextOpponent takes entries off poolCombatOrder, so the full list is kept apart.
  poolSchedule = poolCombatOrder;
  // The user is left out of the draw because its seeding depends on innings still to be played;
  // nextKnockOutOpponent inserts it after the pool games.
  mine->winners = drawQualifiers(UtilityExtensions::Without(mine->teams, {playerTeam}));
  // From here on the team drawn last is seeded first.
  std::reverse(mine->winners.begin(), mine->winners.end());
  for (size_t i = 0; i < pools.size(); ++i)
    if (static_cast<int>(i) != playerPoolIndex) {
      pools[i].winners = drawQualifiers(pools[i].teams);
      break;
    }
}

// No innings has been played yet, so both counters go down first to cancel what
// FindNextOpponent(true) adds: after Restart they go from 0 to -1 and back to 0. Call it once,
// directly after Restart.
int TournamentManager::FindFirstOpponent() {
  --wins;
  --currentGameInSeries;
  return FindNextOpponent(true);
}

// Settles each tie of a round and shows the result on its display. The winners come back in
// bracket order, one per tie, so the caller can pair neighbours for the next round. A tie with
// both slots empty gives -1, which carries the gap forward.
std::vector<int> TournamentManager::BracketWinners(std::vector<Bracket>& brackets, bool playerWon) {
  std::vector<int> w;
  for (Bracket& b : brackets) {
    int winner;
    if (b.team1 < 0 || b.team2 < 0)
      winner = b.team1 < 0 ? b.team2 : b.team1;  // an empty slot never goes through
    else if (b.team1 == playerTeam)
      winner = playerWon ? b.team1 : b.team2;
    else if (b.team2 == playerTeam)
      winner = playerWon ? b.team2 : b.team1;
    else
      winner = random::range(0.0f, 1.0f) < 0.5f ? b.team1 : b.team2;
    const bool first = winner == b.team1;
    setShown(b.myUI.enableOnWin1.get(), first);
    setShown(b.myUI.enableOnLoss2.get(), first);
    setShown(b.myUI.enableOnWin2.get(), !first);
    setShown(b.myUI.enableOnLoss1.get(), !first);
    w.push_back(winner);
  }
  return w;
}

int TournamentManager::FindNextOpponent(bool playerWon) {
  if (playerWon) {
    ++wins;
  } else {
    ++losses;
    // This matters until the quarter-finals are built, where it is the index at which the user
    // enters its pool's qualifiers.
    ++playerPlaceInBrackets;
    if (losses > 3) return -1;
  }
  ++currentGameInSeries;
  if (!poolCombatOrder.empty()) {
    inFinals_ = false;
    const int next = poolCombatOrder.front();
    poolCombatOrder.erase(poolCombatOrder.begin());
    return next;
  }
  inFinals_ = true;
  // Each pass builds one more round or ends the tournament, so a run of walkovers stops after the
  // final at the latest. A walkover wins the tie but leaves wins and currentGameInSeries as they
  // are.
  for (;;) {
    const int next = nextKnockOutOpponent(playerWon);
    if (next != kWalkover) return next;
    log::info("cricket tournament: the user's knock-out tie has no opponent; the user goes through");
    playerWon = true;
  }
}

int TournamentManager::nextKnockOutOpponent(bool playerWon) {
  // Keeps an empty slot opposite the user (-1) apart from the -1 that means the user plays no
  // more.
  auto opposite = [](int team) { return team < 0 ? kWalkover : team; };
  if (quarterFinals.empty()) {
    if (Pool* mine = playerPool()) {
      auto& winners = mine->winners;
      // Two pool losses give index 2, the third seed, and move the teams from there on down one.
      // With four qualifiers drawn this makes five, and the last drops out, since the
      // quarter-finals read indices 0 to 3. The clamp keeps the insertion inside a shorter list.
      const size_t place = static_cast<size_t>(std::clamp(playerPlaceInBrackets, 0, static_cast<int>(winners.size())));
      winners.insert(winners.begin() + static_cast<long>(place), playerTeam);
    }
    const std::vector<int> none;
    const std::vector<int>& a = pools.size() > 0 ? pools[0].winners : none;
    const std::vector<int>& b = pools.size() > 1 ? pools[1].winners : none;
    // Crosses the seedings of the two pools: k = 0 pairs a[0] with b[3], and k = 3 pairs a[3] with
    // b[0].
    for (int k = 0; k < 4; ++k)
      quarterFinals.emplace_back(uiAt(uiStuff.quarterFinalBrackets, k), at(a, k), at(b, 3 - k));
    int opponent = -1;
    for (const Bracket& q : quarterFinals) {
      if (q.team1 == playerTeam) opponent = opposite(q.team2);
      if (q.team2 == playerTeam) opponent = opposite(q.team1);
    }
    return opponent;
  }
  if (semiFinals.empty()) {
    const std::vector<int> w = BracketWinners(quarterFinals, playerWon);
    semiFinals.emplace_back(uiAt(uiStuff.semiFinalBrackets, 0), at(w, 0), at(w, 1));
    semiFinals.emplace_back(uiAt(uiStuff.semiFinalBrackets, 1), at(w, 2), at(w, 3));
    const auto it = std::find(w.begin(), w.end(), playerTeam);
    if (it == w.end()) return -1;  // knocked out: the user plays no more
    const int i = static_cast<int>(it - w.begin());
    // Winners 0 and 1 share a semi-final, as do 2 and 3: a user at index 2 meets index 3, and one
    // at index 3 meets index 2.
    return opposite(i % 2 == 0 ? at(w, i + 1) : at(w, i - 1));
  }
  if (!finals) {
    const std::vector<int> w = BracketWinners(semiFinals, playerWon);
    finals.emplace(uiStuff.finalBracket, at(w, 0), at(w, 1));
    if (std::find(w.begin(), w.end(), playerTeam) == w.end()) return -1;
    for (int t : w)
      if (t != playerTeam) return opposite(t);
    return kWalkover;
  }
  // All rounds are already built, so playerWon is the result of the final.
  if (playerWon)
    wonTourney_ = true;
  else
    gotSecond_ = true;
  return -1;
}

// INT_MAX stands for no target, when there is no manager or the table has no entry for this game.
// With the default table game 0 needs 8 runs and game 9 needs 53; game 10 has no entry.
int TournamentManager::RequiredRuns() {
  const TournamentManager* t = single.get();
  if (!t || !UtilityExtensions::IsValidIndexFor(currentGameInSeries, t->runsRequiredProgression)) return INT_MAX;
  return t->runsRequiredProgression[static_cast<size_t>(currentGameInSeries)];
}

int TournamentManager::GetCurrentOpponent() { return poolCombatOrder.empty() ? -1 : poolCombatOrder.front(); }

}  // namespace cricket
