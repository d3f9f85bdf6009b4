// The cricket tournament: the pool schedule, the qualifier draw weighted by skill, the seeding,
// the knock-out bracket with its coin tosses and displays, the targets and the end of a series.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>

#include "cricket/TeamData.h"
#include "cricket/TournamentManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

using namespace cricket;
using TM = TournamentManager;

namespace {

// Fourteen teams in two pools of seven; team i has skill skills[i]; every bracket display is a
// pair of texts and four markers.
class Tournament : public ::testing::Test {
 protected:
  // Can run several times in one test: each call resets the process state and replaces the world,
  // so pointers taken from the previous build, `tm` included, must not be used after it. The pools
  // below name teams 0 to 13, so `skills` needs fourteen entries.
  void build(const std::vector<int>& skills) {
    pitch::resetProcessState();
    pitch::log::setEcho(false);
    world = std::make_unique<pitch::World>();
    auto* data = world->createObject("Teams")->addComponent<TeamData>();
    for (size_t i = 0; i < skills.size(); ++i) {
      Team t;
      t.name = "T" + std::to_string(i);
      t.skill = skills[i];
      data->teams.push_back(t);
    }
    // Points the shared team data at this world's teams before the manager exists. After a rebuild
    // the earlier value would still refer to the world just replaced.
    TeamData::single = data;
    tm = world->createObject("Tournament")->addComponent<TM>();
    // The numbers are positions in `data->teams`, which is why team i is named "T" plus i. The
    // second list of each pool starts empty.
    tm->pools = {{{0, 1, 2, 3, 4, 5, 6}, {}}, {{7, 8, 9, 10, 11, 12, 13}, {}}};
    for (int k = 0; k < 4; ++k) tm->uiStuff.quarterFinalBrackets.push_back(display("QF" + std::to_string(k)));
    for (int k = 0; k < 2; ++k) tm->uiStuff.semiFinalBrackets.push_back(display("SF" + std::to_string(k)));
    tm->uiStuff.finalBracket = display("F");
  }
  // Makes one tie's display. The markers start inactive, so one found active later was switched on
  // by a result.
  TM::BracketUI display(const std::string& name) {
    pitch::GameObject* box = world->createObject(name);
    TM::BracketUI ui;
    ui.teamName1 = world->createObject("Team1", box->transform())->addComponent<pitch::ui::Text>();
    ui.teamName2 = world->createObject("Team2", box->transform())->addComponent<pitch::ui::Text>();
    // Walks the addresses of the four fields, so each new marker lands in its own slot of `ui`.
    for (auto* slot : {&ui.enableOnLoss1, &ui.enableOnWin1, &ui.enableOnLoss2, &ui.enableOnWin2}) {
      pitch::GameObject* m = world->createObject("Marker", box->transform());
      m->setActive(false);
      *slot = m;
    }
    return ui;
  }
  // Equal skills favour no team, so what varies between runs comes from the seed. A skill of 100
  // makes every team drawn go through.
  std::vector<int> even(int skill = 50) { return std::vector<int>(14, skill); }

  std::unique_ptr<pitch::World> world;
  TM* tm = nullptr;
};

}  // namespace

// The user is team 3 of pool 0, so the first opponent must lie in 0 to 6 and differ from 3.
TEST_F(Tournament, AFreshSeriesStartsAtTheFirstTargetAgainstAPoolTeam) {
  build(even());
  pitch::random::seed(4);
  tm->Restart(3);
  const int first = tm->FindFirstOpponent();
  EXPECT_EQ(TM::wins, 0);
  EXPECT_EQ(TM::losses, 0);
  EXPECT_EQ(TM::currentGameInSeries, 0);
  EXPECT_EQ(TM::RequiredRuns(), 8);
  EXPECT_FALSE(TM::InFinals());
  EXPECT_GE(first, 0);
  EXPECT_LE(first, 6);
  EXPECT_NE(first, 3);
  EXPECT_EQ(tm->playerPool(), &tm->pools[0]);
}

TEST_F(Tournament, ThePoolScheduleMeetsEveryOtherPoolTeamOnceInARandomOrder) {
  build(even());
  std::set<std::vector<int>> orders;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    pitch::random::seed(seed);
    tm->Restart(9);
    std::vector<int> played = {tm->FindFirstOpponent()};
    // The first opponent and five more make six, the pool of seven without the user. One more win
    // would lead into the quarter-finals.
    for (int i = 0; i < 5; ++i) played.push_back(tm->FindNextOpponent(true));
    orders.insert(played);
    std::vector<int> sorted = played;
    std::sort(sorted.begin(), sorted.end());
    // Comparing the whole sorted list catches both a repeated opponent and a skipped one, and
    // shows that the user, team 9, is left out.
    EXPECT_EQ(sorted, (std::vector<int>{7, 8, 10, 11, 12, 13})) << "seed " << seed;
  }
  // Twenty seeds may repeat an order by chance, so the test asks for more than ten distinct ones
  // and not for twenty.
  EXPECT_GT(orders.size(), 10u) << "the order changes with the seed";
}

TEST_F(Tournament, QualifiersAreDrawnBySkillFourAPoolNeverTheUser) {
  // Pool 0: the user (0), two certain teams, one never, three at 10 to 90.
  std::vector<int> skills = {100, 100, 100, 0, 10, 50, 90, 100, 100, 100, 100, 0, 0, 0};
  build(skills);
  std::map<int, int> qualified;
  const int runs = 400;
  // One draw says little about a weighted choice, so the qualifiers are counted over 400 seeds.
  // Restart alone fills the winners; no innings has to be played.
  for (uint64_t seed = 1; seed <= runs; ++seed) {
    pitch::random::seed(seed);
    tm->Restart(0);
    for (const auto& pool : tm->pools) {
      ASSERT_EQ(pool.winners.size(), 4u);
      EXPECT_EQ(std::set<int>(pool.winners.begin(), pool.winners.end()).size(), 4u) << "a team drawn twice";
      for (int t : pool.winners) ++qualified[t];
    }
    // The user has skill 100 here, so its absence from the draw can't be put down to bad luck.
    EXPECT_EQ(std::count(tm->pools[0].winners.begin(), tm->pools[0].winners.end(), 0), 0) << "the user's team";
  }
  // Picked, a team of skill 100 always goes through, one of skill 0 never.
  EXPECT_EQ(qualified[3], 0);
  // Only the order of the counts is tested for the uncertain teams 4, 5 and 6, as their exact
  // shares depend on who else is drawn.
  EXPECT_LT(qualified[4], qualified[5]);
  EXPECT_LT(qualified[5], qualified[6]);
  EXPECT_LT(qualified[6], qualified[1]);
  // Teams 1 and 2 have the same skill, so their counts may differ by at most 40 of 400 runs.
  EXPECT_NEAR(qualified[1], qualified[2], runs / 10);
  // Pool 1 has exactly four teams of skill 100 and three of skill 0, so the same four must fill
  // its places in every run.
  for (int t = 7; t <= 10; ++t) EXPECT_EQ(qualified[t], runs);
  for (int t = 11; t <= 13; ++t) EXPECT_EQ(qualified[t], 0);
}

TEST_F(Tournament, APoolThatCannotFillItsQualifiersDoesNotHang) {
  // In pool 0 only teams 0 and 1 have any skill, and team 0 is the user. That leaves one possible
  // qualifier, so a draw that insisted on four would not end.
  build({100, 100, 0, 0, 0, 0, 0, 100, 100, 100, 100, 100, 100, 100});
  pitch::random::seed(2);
  tm->Restart(0);
  EXPECT_EQ(tm->pools[0].winners.size(), 1u);
  EXPECT_TRUE(pitch::log::contains("fewer than four teams that can qualify"));
}

TEST_F(Tournament, TheUnbeatenUserLeadsItsPoolIntoTheQuarterFinals) {
  struct Case {
    int user;
    int tie;         // the quarter-final the user plays
    bool userFirst;  // as team1
  };
  // One user from each pool: team 2 leads pool 0 and opens the first tie, team 11 leads pool 1 and
  // closes the last.
  for (const Case& c : {Case{2, 0, true}, Case{11, 3, false}}) {
    SCOPED_TRACE(c.user);
    build(even(100));
    pitch::random::seed(8);
    tm->Restart(c.user);
    const std::vector<int> drawn = tm->playerPool()->winners;
    tm->FindFirstOpponent();
    for (int i = 0; i < 5; ++i) tm->FindNextOpponent(true);
    // The sixth win completes the pool, so this call sets up the quarter-finals and returns the
    // opponent there.
    const int qf = tm->FindNextOpponent(true);
    EXPECT_TRUE(TM::InFinals());
    ASSERT_EQ(tm->quarterFinals.size(), 4u);
    EXPECT_EQ(tm->playerPool()->winners.front(), c.user) << "inserted at the front: no innings lost";
    const TM::Bracket& tie = tm->quarterFinals[static_cast<size_t>(c.tie)];
    EXPECT_EQ(c.userFirst ? tie.team1 : tie.team2, c.user);
    // First of one pool against fourth of the other.
    const auto& other = tm->pools[c.userFirst ? 1 : 0].winners;
    // `userFirst` also tells the user's pool: true means pool 0, so the opponent comes from pool
    // 1. Index 3 is the fourth place.
    EXPECT_EQ(qf, other[3]);
    EXPECT_EQ(tie.myUI.teamName1->text, "T" + std::to_string(tie.team1));
    EXPECT_EQ(TM::RequiredRuns(), 29) << "the seventh target";
  }
}

TEST_F(Tournament, AWinningRunGoesThroughTheBracketToTheTitle) {
  for (uint64_t seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE(seed);
    build(even());
    pitch::random::seed(seed);
    tm->Restart(4);
    std::vector<int> opponents = {tm->FindFirstOpponent()};
    int next = 0;
    while ((next = tm->FindNextOpponent(true)) >= 0) opponents.push_back(next);
    EXPECT_EQ(opponents.size(), 9u) << "six pool innings and three knock-outs";
    EXPECT_TRUE(TM::WonTourney());
    EXPECT_EQ(TM::wins, 9);
    ASSERT_EQ(tm->semiFinals.size(), 2u);
    ASSERT_TRUE(tm->finals.has_value());
    // Semi-finals are made of the quarter-final winners in order, the final of the semi winners.
    std::vector<int> qfWinners;
    // The markers reveal who went through: if team1 won, its win marker and team2's loss marker
    // are on, and team2's win marker is off.
    for (const TM::Bracket& b : tm->quarterFinals) {
      const bool first = b.myUI.enableOnWin1->activeSelf();
      EXPECT_NE(first, b.myUI.enableOnWin2->activeSelf());
      EXPECT_EQ(first, b.myUI.enableOnLoss2->activeSelf());
      qfWinners.push_back(first ? b.team1 : b.team2);
    }
    EXPECT_EQ(tm->semiFinals[0].team1, qfWinners[0]);
    EXPECT_EQ(tm->semiFinals[1].team2, qfWinners[3]);
    EXPECT_TRUE(tm->finals->team1 == 4 || tm->finals->team2 == 4);
    for (int o : opponents) EXPECT_NE(o, 4);
    // The loop stops at -1 without storing it, so the last entry is the opponent in the final.
    EXPECT_EQ(opponents.back(), tm->finals->team1 == 4 ? tm->finals->team2 : tm->finals->team1);
  }
}

TEST_F(Tournament, TheFourthLossEndsTheSeriesAndAKnockOutLossHasNoNextOpponent) {
  build(even());
  pitch::random::seed(6);
  tm->Restart(0);
  tm->FindFirstOpponent();
  EXPECT_GE(tm->FindNextOpponent(false), 0);
  EXPECT_GE(tm->FindNextOpponent(false), 0);
  EXPECT_GE(tm->FindNextOpponent(false), 0);
  // Each loss costs the user one place: from 0 when unbeaten to 3, the last of the four that
  // qualify. A fourth loss leaves no place.
  EXPECT_EQ(TM::playerPlaceInBrackets, 3);
  EXPECT_EQ(tm->FindNextOpponent(false), -1);
  EXPECT_EQ(TM::losses, 4);

  // Through the pool unbeaten, then a quarter-final lost.
  tm->Restart(0);
  tm->FindFirstOpponent();
  for (int i = 0; i < 5; ++i) tm->FindNextOpponent(true);
  ASSERT_GE(tm->FindNextOpponent(true), 0);  // the quarter-final's opponent
  // A single loss is enough here, whereas the pool stage forgave three.
  EXPECT_EQ(tm->FindNextOpponent(false), -1);
  EXPECT_FALSE(TM::WonTourney());
}

// The teams file leaves out a side that cannot bat (the fourth, with one batter): the pools,
// which count teams as the file lists them, keep every other team where the scene put it, and a
// whole series meets only teams that are there.
TEST_F(Tournament, ATeamTheFileLeavesOutShiftsNoOtherTeamIntoItsPlace) {
  build({});
  std::string file;
  for (int i = 0; i < 14; ++i) {
    file += "#Side " + std::to_string(i) + "\n";
    for (int b = 0; b < (i == 3 ? 1 : 11); ++b) file += "  A. Batter" + std::to_string(b) + "\n";
  }
  TeamData* data = TeamData::single.get();
  data->teams = TeamData::Parse(file, "teams", &data->placesInFile);
  ASSERT_EQ(data->teamCount(), 13);
  auto namesOf = [&](const TM::Pool& pool) {
    std::set<std::string> names;
    for (int t : pool.teams) names.insert(data->team(t) ? data->team(t)->name : "<none>");
    return names;
  };
  const std::set<std::string> pool1 = {"Side 0", "Side 1", "Side 2", "Side 4", "Side 5", "Side 6"};
  const std::set<std::string> pool2 = {"Side 7", "Side 8", "Side 9", "Side 10", "Side 11", "Side 12", "Side 13"};
  for (uint64_t seed = 1; seed <= 26; ++seed) {
    SCOPED_TRACE(seed);
    pitch::random::seed(seed);
    const int user = static_cast<int>(seed % 13);
    tm->Restart(user);
    EXPECT_EQ(namesOf(tm->pools[0]), pool1);
    EXPECT_EQ(namesOf(tm->pools[1]), pool2);
    std::vector<int> met = {tm->FindFirstOpponent()};
    for (int next; (next = tm->FindNextOpponent(true)) >= 0;) met.push_back(next);
    EXPECT_EQ(met.size(), tm->poolSchedule.size() + 3) << "every pool innings and three knock-outs";
    for (int o : met) {
      EXPECT_TRUE(data->team(o)) << o;
      EXPECT_NE(o, user);
    }
    for (const auto* round : {&tm->quarterFinals, &tm->semiFinals})
      for (const TM::Bracket& b : *round) EXPECT_TRUE(data->team(b.team1) && data->team(b.team2));
  }
  EXPECT_TRUE(pitch::log::contains("pool 1 names team 4 of the teams file, which is not there"));
}

// Pools too small for the bracket: a side in no pool joins the smaller one, and a knock-out tie
// with no one on the other side is a walkover, never an end of the user's series.
TEST_F(Tournament, ASideInNoPoolJoinsOneAndAnEmptyKnockOutSlotIsAWalkover) {
  build(even(100));
  tm->pools = {{{1}, {}}, {{2, 3}, {}}};
  pitch::random::seed(3);
  tm->Restart(0);
  EXPECT_EQ(tm->playerPool(), &tm->pools[0]);
  EXPECT_EQ(tm->FindFirstOpponent(), 1) << "the one pool innings";
  // The user leads pool 1 against pool 2's empty fourth place: through to the semi-final, whose
  // other side is the second of the user's own pool.
  EXPECT_EQ(tm->FindNextOpponent(true), 1);
  EXPECT_EQ(TM::currentGameInSeries, 1) << "no innings was played for the walkover";
  const int finalist = tm->FindNextOpponent(true);
  EXPECT_TRUE(finalist == 2 || finalist == 3) << finalist;
  EXPECT_EQ(tm->FindNextOpponent(true), -1);
  EXPECT_TRUE(TM::WonTourney());
}

TEST_F(Tournament, ASeriesPastTheLastTargetCannotBeWon) {
  build(even());
  // With two targets, the start reads 8, one win moves on to 9, and a second win steps past the
  // end, where INT_MAX stands for a total out of reach.
  tm->runsRequiredProgression = {8, 9};
  tm->Restart(0);
  tm->FindFirstOpponent();
  EXPECT_EQ(TM::RequiredRuns(), 8);
  tm->FindNextOpponent(true);
  EXPECT_EQ(TM::RequiredRuns(), 9);
  tm->FindNextOpponent(true);
  EXPECT_EQ(TM::RequiredRuns(), INT_MAX);
}
