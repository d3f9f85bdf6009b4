/*
 * Works out the standings of the player's tournament pool and shows them as rows. Show copies the
 * pool, the schedule and the teams' skills into a plain Pool, Standings turns that into a sorted
 * table without touching the scene, and the rows and the place text are filled from the result.
 * Games between the other teams are decided by strength with no chance involved, so the same input
 * gives the same table at each refresh.
 */
#include "cricket/PoolTable.h"

#include <algorithm>
#include <string>

#include "cricket/BatterPanel.h"
#include "cricket/TeamData.h"
#include "cricket/TournamentManager.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/Translator.h"
#include "kit/UtilityExtensions.h"

namespace cricket {

using namespace pitch;

void PoolTable::reflect(TypeBuilder<PoolTable>& t) {
  t.field("rowTemplate", &PoolTable::rowTemplate);
  t.field("rows", &PoolTable::rows);
  t.field("place", &PoolTable::place);
  t.field("rowCount", &PoolTable::rowCount);
  t.field("userColor", &PoolTable::userColor);
  t.field("otherColor", &PoolTable::otherColor);
}

namespace {

// Lower is stronger.
int strength(const PoolTable::Pool& pool, int team) {
  // A qualifier's strength is its position in the list, 0 for the first. Other teams get 1000 less
  // their skill, so skill 80 gives 920 and an index outside the skills gives 1000, which keeps
  // qualifiers ahead as long as their positions stay below those values.
  const auto q = std::find(pool.qualifiers.begin(), pool.qualifiers.end(), team);
  if (q != pool.qualifiers.end()) return static_cast<int>(q - pool.qualifiers.begin());
  const int skill =
      team >= 0 && team < static_cast<int>(pool.skills.size()) ? pool.skills[static_cast<size_t>(team)] : 0;
  return 1000 - skill;
}

}  // namespace

std::vector<PoolTable::Standing> PoolTable::Standings(const Pool& pool, int rounds, int userWins) {
  std::vector<Standing> table;
  for (int t : pool.teams) table.push_back({t});
  auto row = [&](int team) -> Standing* {
    for (Standing& s : table)
      if (s.team == team) return &s;
    return nullptr;
  };
  auto play = [&](int winner, int loser) {
    Standing* w = row(winner);
    Standing* l = row(loser);
    // A game naming a team outside the table is dropped whole, so wins and losses across the table
    // stay equal.
    if (!w || !l) return;
    ++w->played, ++w->won, ++l->played, ++l->lost;
  };
  // A round robin by the circle method: the user stays put, the others (and a rest, -1, when they
  // are odd) turn round him, so every pair meets once and each round's games are a fair split.
  // The rounds are then taken in the order the user meets his opponents.
  std::vector<int> ring;
  for (int t : pool.teams)
    if (t != pool.user) ring.push_back(t);
  // The ring must be odd so that the user makes the total n even and everyone pairs up. A pool of
  // four has a ring of 3 and needs no rest; a pool of five has a ring of 4, gets the rest, and
  // plays 5 rounds of 3 pairs.
  if (ring.size() % 2 == 0) ring.push_back(-1);
  const size_t n = ring.size() + 1;
  std::vector<std::vector<std::pair<int, int>>> circle;
  for (size_t r = 0; r + 1 < n; ++r) {
    std::vector<int> at = {pool.user};
    for (size_t i = 0; i < ring.size(); ++i) at.push_back(ring[(i + r) % ring.size()]);
    std::vector<std::pair<int, int>> games;
    // Pairs the ends inwards, so the user's game comes first in each round. With a ring of 1, 2,
    // 3, round 0 is user-3 and 1-2, and round 1 is user-1 and 2-3.
    for (size_t i = 0; i < n / 2; ++i) games.emplace_back(at[i], at[n - 1 - i]);
    circle.push_back(std::move(games));
  }
  const int played = std::min(rounds, static_cast<int>(pool.schedule.size()));
  for (int r = 0; r < played; ++r) {
    const int opponent = pool.schedule[static_cast<size_t>(r)];
    // Only the number of wins is known here, so they are credited to the earliest opponents: 3
    // rounds with 2 wins count as beating the first two and losing to the third.
    if (r < userWins)
      play(pool.user, opponent);
    else
      play(opponent, pool.user);
    for (const auto& games : circle) {
      // Finds the circle round in which the user meets this opponent. Its first game is skipped
      // below because the user's own result has just been entered.
      if (games.front().second != opponent) continue;
      for (size_t g = 1; g < games.size(); ++g) {
        const auto [a, b] = games[g];
        if (a < 0 || b < 0) continue;  // the one who rests
        const bool firstWins = strength(pool, a) <= strength(pool, b);
        play(firstWins ? a : b, firstWins ? b : a);
      }
    }
  }
  // Most wins, then fewest losses; the user before a team level with him, then pool order.
  std::stable_sort(table.begin(), table.end(), [&](const Standing& a, const Standing& b) {
    if (a.won != b.won) return a.won > b.won;
    if (a.lost != b.lost) return a.lost < b.lost;
    return a.team == pool.user && b.team != pool.user;
  });
  return table;
}

// Places count from 1; 0 means the team is not in the table.
int PoolTable::PlaceOf(const std::vector<Standing>& table, int team) {
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].team == team) return static_cast<int>(i) + 1;
  return 0;
}

void PoolTable::start() { Show(); }

void PoolTable::onEnable() { Show(); }

void PoolTable::build() {
  GameObject* tpl = rowTemplate.get();
  ui::RectTransform* area = rows.get();
  // Show runs from both start and onEnable, so this check on built_ keeps a second call from
  // adding another set of rows.
  if (!tpl || !area || !built_.empty()) return;
  const int n = std::max(1, rowCount);
  for (int i = 0; i < n; ++i) {
    GameObject* copy = kit::UtilityExtensions::Instantiate(tpl);
    if (!copy) continue;
    copy->transform()->setParent(area->transform(), false);
    copy->transform()->setLocalScale(Vec3::one());
    if (auto* r = copy->getComponent<ui::RectTransform>()) {
      // Splits the area's height into n equal bands with row 0 at the upper end: for n = 4, row 0
      // spans 0.75 to 1 and row 3 spans 0 to 0.25.
      r->setAnchorMin({0, 1 - static_cast<float>(i + 1) / static_cast<float>(n)});
      r->setAnchorMax({1, 1 - static_cast<float>(i) / static_cast<float>(n)});
    }
    built_.emplace_back(copy);
  }
  tpl->setActive(false);
}

void PoolTable::Show() {
  const TournamentManager* tm = TournamentManager::single.get();
  TeamData* data = TeamData::single.get();
  if (!tm || !data) return;
  const TournamentManager::Pool* mine =
      kit::UtilityExtensions::IsValidIndexFor(TournamentManager::playerPoolIndex, tm->pools)
          ? &tm->pools[static_cast<size_t>(TournamentManager::playerPoolIndex)]
          : nullptr;
  if (!mine) return;
  build();
  Pool pool;
  pool.teams = mine->teams;
  pool.user = TournamentManager::playerTeam;
  pool.schedule = TournamentManager::poolSchedule;
  pool.qualifiers = mine->winners;
  // A missing team still adds a 0, because strength looks skills up by team index and a gap would
  // shift the later ones.
  for (int i = 0; i < data->teamCount(); ++i) pool.skills.push_back(data->team(i) ? data->team(i)->skill : 0);
  // Before a pool innings, the innings of the series so far were all pool innings.
  const int rounds = std::min(TournamentManager::currentGameInSeries, static_cast<int>(pool.schedule.size()));
  const std::vector<Standing> table = Standings(pool, rounds, TournamentManager::wins);
  auto textAt = [](GameObject* row, const char* name) -> ui::Text* {
    Transform* t = row ? row->transform()->find(name) : nullptr;
    return t ? t->gameObject()->getComponent<ui::Text>() : nullptr;
  };
  for (size_t i = 0; i < built_.size(); ++i) {
    GameObject* row = built_[i].get();
    if (!row) continue;
    // Rows beyond the table are hidden. Teams beyond the built rows are not shown, though the
    // place text still counts them.
    row->setActive(i < table.size());
    if (i >= table.size()) continue;
    const Standing& s = table[i];
    const Team* team = data->team(s.team);
    showText(textAt(row, "Name"), team ? team->name : std::string());
    showText(textAt(row, "P"), std::to_string(s.played));
    showText(textAt(row, "W"), std::to_string(s.won));
    showText(textAt(row, "L"), std::to_string(s.lost));
    if (auto* img = row->getComponent<ui::Image>()) img->color = s.team == pool.user ? userColor : otherColor;
  }
  showText(place.get(), kit::Translator::Text("cricket.pool.place", {std::to_string(PlaceOf(table, pool.user)),
                                                                     std::to_string(table.size())}));
}

}  // namespace cricket
