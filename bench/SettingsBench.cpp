// What storing a goal costs the frame: the store synced before the call returns (no frame loop)
// against the frame's end writing and renaming it while the writer thread syncs. The store is
// written under the build folder, on the disk the game's data would be on.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/services/Settings.h"
#include "engine/services/SettingsWriter.h"

using namespace pitch;

namespace {
namespace fs = std::filesystem;

struct Store {
  fs::path dir = fs::current_path() / ("pitchside-bench-settings-" + std::to_string(::getpid()));
  Store() {
    Settings::resetForTests();
    Settings::open(dir.string());
    // A store the size a played game's store reaches: a few dozen keys.
    for (int i = 0; i < 40; ++i) Settings::setInt("key " + std::to_string(i), i);
  }
  ~Store() {
    Settings::resetForTests();
    fs::remove_all(dir);
  }
};

// Without a frame loop: write, sync the file, rename, sync the folder, all in the call.
void BM_SettingsChangeSyncedInTheCall(benchmark::State& state) {
  Store store;
  int goals = 0;
  for (auto _ : state) Settings::setInt("Goals", ++goals);
}
BENCHMARK(BM_SettingsChangeSyncedInTheCall)->Unit(benchmark::kMicrosecond);

// In the frame loop: the two keys of the whistle set in one frame, one write and rename at its
// end; the sync runs on the writer thread, waited for outside the timing.
void BM_SettingsFrameWithTheWhistlesTwoKeys(benchmark::State& state) {
  Store store;
  World world;
  SettingsWriter writer;
  world.addSystem(&writer);
  int score = 0;
  for (auto _ : state) {
    ++score;
    const auto t0 = std::chrono::steady_clock::now();
    Settings::setInt("ScoreLocal", score);
    Settings::setInt("ScoreVisit", score + 1);
    world.frame(1.0 / 30);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    Settings::waitForDisk();
  }
  state.counters["writes_per_frame"] = benchmark::Counter(static_cast<double>(Settings::writesSinceOpen() - 40) /
                                                          static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SettingsFrameWithTheWhistlesTwoKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);
}  // namespace
