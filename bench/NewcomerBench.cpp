// The match a newcomer meets: whole headless matches of the real scene, the user's side played
// by each kind of unattended player (football/MatchAutopilot.h) against each difficulty, a dozen
// seeds each.
//
//   BM_NewcomerMatches/<player>/<level>   goals for and against summed over the seeds, wins,
//                                          draws and losses, and the matches the user scored in
//
// A figure of how the game plays, not of speed: the time it reports is what the twelve matches
// took to run.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "engine/core/World.h"
#include "engine/services/Settings.h"
#include "football/CoreGame.h"
#include "football/MatchAutopilot.h"

using namespace football;

namespace {

constexpr int kSeeds = 12;

struct Player {
  const char* name;
  AutopilotStyle style;
};
constexpr Player kPlayers[] = {{"newcomer", AutopilotStyle::Newcomer},
                               {"casual", AutopilotStyle::Casual},
                               {"autopilot", AutopilotStyle::Autopilot}};
constexpr const char* kLevels[] = {"Easy", "Medium", "Hard"};

void BM_NewcomerMatches(benchmark::State& state, AutopilotStyle style, const char* level) {
  int goalsFor = 0, goalsAgainst = 0, wins = 0, draws = 0, losses = 0, scoredIn = 0;
  for (auto _ : state) {
    for (int seed = 1; seed <= kSeeds; ++seed) {
      benchsupport::DataDir data;
      auto services = benchsupport::makeRun("matchstart", data.path(), static_cast<uint64_t>(seed), true);
      setMatchAutopilotStyle(style);  // after the reset the run made, before the scene loads
      pitch::Settings::setString("LevelOfDifficulty", level);
      if (!services->start()) {
        state.SkipWithError("the match scene did not load");
        return;
      }
      pitch::World& w = services->world();
      CoreGame* core = w.findObjectOfType<CoreGame>();
      // To the final whistle: about 110 s of play, more with the goals' and restarts' pauses.
      for (int f = 0; f < 30 * 400 && core && !core->end; ++f) w.frame(1.0 / 30);
      if (!core || !core->end) {
        state.SkipWithError("a match did not reach its final whistle");
        return;
      }
      goalsFor += core->score_local;
      goalsAgainst += core->score_visiting;
      wins += core->score_local > core->score_visiting;
      draws += core->score_local == core->score_visiting;
      losses += core->score_local < core->score_visiting;
      scoredIn += core->score_local > 0;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["goals_for"] = goalsFor / n;
  state.counters["goals_against"] = goalsAgainst / n;
  state.counters["wins"] = wins / n;
  state.counters["draws"] = draws / n;
  state.counters["losses"] = losses / n;
  state.counters["scored_in"] = scoredIn / n;
}

const bool kRegistered = [] {
  for (const Player& p : kPlayers)
    for (const char* level : kLevels)
      benchmark::RegisterBenchmark((std::string("BM_NewcomerMatches/") + p.name + "/" + level).c_str(),
                                   BM_NewcomerMatches, p.style, level)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
  return true;
}();

}  // namespace
