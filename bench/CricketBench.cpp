// The cricket scene: reading the teams file and building the batting card; a steady frame of an
// innings with every figure animating; and whole headless autopilot innings, as game seconds per
// wall second and the longest frame, with frames split into physics (the fixed steps of the
// physics server), sprites (every animated figure and hoarding stepping its frame) and scripts
// (everything else: the game's components, input, interface layout, routines).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "cricket/BatterPanel.h"
#include "cricket/GameManager1.h"
#include "cricket/TeamData.h"
#include "cricket/UIInfo.h"
#include "engine/app/Options.h"
#include "engine/app/Services.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/input/InputEvents.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/AnimatedSprite.h"
#include "tests/support/CountingAllocator.h"

using namespace cricket;

namespace {

using benchsupport::Clock;
using benchsupport::since;

std::unique_ptr<pitch::Services> loadCricket(const std::string& dir, uint64_t seed, bool autopilot) {
  auto services = benchsupport::makeRun("Cricket", dir, seed, autopilot);
  if (!services->start()) return nullptr;
  return services;
}

// What every animated figure and hoarding costs in one frame, stepped on its own.
double spriteStepSeconds(pitch::World& w, int frames) {
  std::vector<kit::AnimatedSprite*> sprites;
  w.findObjectsOfType(sprites);
  const Clock::time_point t0 = Clock::now();
  for (int i = 0; i < frames; ++i)
    for (kit::AnimatedSprite* s : sprites) s->update();
  return since(t0) / frames;
}

void BM_CricketTeamsFile(benchmark::State& state) {
  std::string text;
  pitch::readTextFile(std::string(PITCHSIDE_ASSETS) + "/Resources/Cricket/Teams.txt", text);
  size_t teams = 0;
  for (auto _ : state) {
    const std::vector<Team> parsed = TeamData::Parse(text, "bench");
    teams = parsed.size();
    benchmark::DoNotOptimize(parsed.data());
  }
  state.counters["teams"] = static_cast<double>(teams);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The card's rows for the largest team copied from a template row of nine texts and an image.
void BM_CricketCardRows(benchmark::State& state) {
  pitch::resetProcessState();
  pitch::log::setEcho(false);
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<pitch::World>();
    pitch::GameObject* canvas = w->createObject("Canvas");
    canvas->addComponent<pitch::ui::Canvas>();
    pitch::GameObject* rows = w->createObject("Rows", canvas->transform());
    auto* container = rows->addComponent<pitch::ui::RectTransform>();
    pitch::GameObject* tpl = w->createObject("Row", rows->transform());
    tpl->addComponent<pitch::ui::RectTransform>();
    auto* row = tpl->addComponent<BatterPanel>();
    for (const char* n : {"Name", "How", "R", "B", "SR", "4s", "6s", "FOW"}) {
      pitch::GameObject* t = w->createObject(n, tpl->transform());
      t->addComponent<pitch::ui::RectTransform>();
      t->addComponent<pitch::ui::Text>();
    }
    row->enableToHighlight = w->createObject("Highlight", tpl->transform());
    UIInfo ui;
    ui.requiredBatterPanels = 12;
    ui.batterPanelContainer = container;
    ui.batterPanelTemplate = row;
    state.ResumeTiming();
    ui.Init();
    benchmark::DoNotOptimize(ui.batterPanels.data());
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
}

// Frames of an innings between deliveries and during them: the scoreboard and controls up, the
// bowler running in, every figure and hoarding animating, the ball in flight.
void BM_CricketSteadyFrame(benchmark::State& state) {
  benchsupport::DataDir data;
  auto services = loadCricket(data.path(), 3, false);
  if (!services) {
    state.SkipWithError("the cricket scene did not load");
    return;
  }
  pitch::World& w = services->world();
  benchsupport::PhaseTiming phases;
  phases.attach(w);
  GameManager1* gm = GameManager1::single.get();
  gm->SetBattingTeam(0);
  gm->SetFieldingTeam(1);
  gm->StartGame();
  const double dt = pitch::Time::virtualFrameSeconds();
  double longest = 0, total = 0;
  long frames = 0;
  for (auto _ : state) {
    // The card waits for a tap: a finger, as a player gives it, each time it comes up.
    if (gm->uiInfo.batOrderDisplayControl->activeInHierarchy()) {
      state.PauseTiming();
      for (int i = 0; i < 15; ++i) w.frame(dt);
      pitch::input::pushTouchDown(3, {640, 300});
      w.frame(dt);
      pitch::input::pushTouchUp(3, {640, 300});
      w.frame(dt);
      state.ResumeTiming();
      continue;
    }
    const Clock::time_point t0 = Clock::now();
    w.frame(dt);
    const double cost = since(t0);
    longest = std::max(longest, cost);
    total += cost;
    ++frames;
  }
  const double n = static_cast<double>(std::max(1L, frames));
  const double sprites = spriteStepSeconds(w, 2000);
  state.counters["frame_us"] = total / n * 1e6;
  state.counters["frame_max_us"] = longest * 1e6;
  state.counters["physics_us"] = phases.physics.seconds / n * 1e6;
  state.counters["sprites_us"] = sprites * 1e6;
  state.counters["scripts_us"] = (total - phases.physics.seconds) / n * 1e6 - sprites * 1e6;
  w.removeSystem(&phases.open);
  w.removeSystem(&phases.close);
}

// Whole innings played by the autopilot, from the side choice to the result and the reload.
void BM_CricketInnings(benchmark::State& state) {
  benchsupport::DataDir data;
  double game = 0, wall = 0, longest = 0, physics = 0, sprites = 0, longestLoad = 0;
  long frames = 0, innings = 0, playAllocations = 0, allocatingPlay = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    auto services = loadCricket(data.path(), seed++, true);
    if (!services) {
      state.SkipWithError("the cricket scene did not load");
      return;
    }
    pitch::World& w = services->world();
    benchsupport::PhaseTiming phases;
    phases.attach(w);
    pitch::SceneManager* scenes = w.system<pitch::SceneManager>();
    const int loads = scenes->loadCount();
    state.ResumeTiming();
    const double dt = pitch::Time::virtualFrameSeconds();
    const long framesBefore = frames;
    const Clock::time_point began = Clock::now();
    // Until the innings' result reloads the scene (a tournament may play a few innings first).
    for (int f = 0; f < static_cast<int>(900 / dt) && scenes->loadCount() == loads; ++f) {
      const long allocBefore = testsupport::allocationsCounted();
      const Clock::time_point t0 = Clock::now();
      w.frame(dt);
      const double cost = since(t0);
      const long allocated = testsupport::allocationsCounted() - allocBefore;
      // The first frame starts every component: loading, reported with the reload.
      if (f == 0 || scenes->loadCount() != loads) {
        longestLoad = std::max(longestLoad, cost);
      } else {
        longest = std::max(longest, cost);
        playAllocations += allocated;
        if (allocated > 0) ++allocatingPlay;
      }
      game += w.clock().deltaTime;
      ++frames;
    }
    wall += since(began);
    ++innings;
    state.PauseTiming();
    physics += phases.physics.seconds;
    // The figures' cost per frame, stepped on their own after the innings, over its frames.
    sprites += spriteStepSeconds(w, 200) * static_cast<double>(frames - framesBefore);
    w.removeSystem(&phases.open);
    w.removeSystem(&phases.close);
    services.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(std::max(1L, frames));
  state.counters["realtime_x"] = wall > 0 ? game / wall : 0;
  state.counters["game_s"] = game / static_cast<double>(innings);
  state.counters["frame_mean_us"] = wall / n * 1e6;
  state.counters["frame_max_us"] = longest * 1e6;
  state.counters["load_frame_max_us"] = longestLoad * 1e6;
  state.counters["physics_us"] = physics / n * 1e6;
  state.counters["sprites_us"] = sprites / n * 1e6;
  state.counters["scripts_us"] = (wall - physics - sprites) / n * 1e6;
  // Heap allocations (Bullet's included) of the frames of play: per frame, and frames that made any.
  state.counters["allocs_per_frame"] = static_cast<double>(playAllocations) / n;
  state.counters["allocating_frames"] = static_cast<double>(allocatingPlay) / static_cast<double>(innings);
}

}  // namespace

BENCHMARK(BM_CricketTeamsFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CricketCardRows)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_CricketSteadyFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_CricketInnings)->Unit(benchmark::kMillisecond)->Iterations(4);
