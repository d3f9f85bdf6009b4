// The level game as three kinds of player meet it: the first try at each level, two dozen seeds
// each, played headless by the shoot-out's autopilot in each of its styles (minigames/
// ShootoutAutopilot.h): a newcomer's swipes, one slow straight swipe every time, and the
// autopilot's aim anywhere in the goal.
//
//   BM_LevelFirstTry/<player>/<level>   pass_rate: the share of first tries that pass the level;
//                                        goals: goals a try, of its five shots
//
// A figure of how the levels play, not of speed: the time it reports is what the tries took.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "engine/core/World.h"
#include "engine/services/Settings.h"
#include "minigames/ShootoutAutopilot.h"
#include "minigames/levels/LevelGame.h"

using namespace minigames;

namespace {

constexpr int kSeeds = 24;

struct Player {
  const char* name;
  ShotStyle style;
};
constexpr Player kPlayers[] = {
    {"newcomer", ShotStyle::Newcomer}, {"straight", ShotStyle::Straight}, {"autopilot", ShotStyle::Autopilot}};

void BM_LevelFirstTry(benchmark::State& state, ShotStyle style, int level) {
  int passed = 0, goals = 0, tries = 0;
  for (auto _ : state) {
    for (int seed = 1; seed <= kSeeds; ++seed) {
      benchsupport::DataDir data;
      auto services = benchsupport::makeRun("GamePlay", data.path(), static_cast<uint64_t>(seed), true);
      setShootoutAutopilotStyle(style);  // after the reset the run made, before the scene loads
      pitch::Settings::setInt("CurrentLevel", level);
      if (!services->start()) {
        state.SkipWithError("the level scene did not load");
        return;
      }
      pitch::World& w = services->world();
      // Five shots of about six seconds each, reloads between them.
      for (int f = 0; f < 60 * 90 && LevelGame::shot < LevelGame::kShots; ++f) w.frame(1.0 / 60);
      if (LevelGame::shot < LevelGame::kShots) {
        state.SkipWithError("a level did not reach its fifth shot");
        return;
      }
      ++tries;
      goals += LevelGame::goals;
      passed += LevelGame::goals >= LevelGame::plan(level).target;
    }
  }
  state.counters["pass_rate"] = tries > 0 ? static_cast<double>(passed) / tries : 0;
  state.counters["goals"] = tries > 0 ? static_cast<double>(goals) / tries : 0;
}

const bool kRegistered = [] {
  for (const Player& p : kPlayers)
    for (int level = 1; level <= LevelGame::kLevels; ++level)
      benchmark::RegisterBenchmark((std::string("BM_LevelFirstTry/") + p.name + "/" + std::to_string(level)).c_str(),
                                   BM_LevelFirstTry, p.style, level)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
  return true;
}();

}  // namespace
