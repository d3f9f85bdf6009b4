/*
 * Plays the game without a window for a set span of virtual time and writes one JSON report of the
 * run. The loop adds up virtual frame lengths rather than waiting on the wall clock, so a long
 * match can finish in far less real time. Traces and probes look at the world before the first
 * frame and after each one, and the report is then built from that same world while its services
 * are still alive.
 */
#include <chrono>

#include "engine/app/Options.h"
#include "engine/app/Probe.h"
#include "engine/app/Services.h"
#include "engine/app/Stutter.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Advertising.h"
#include "engine/services/Settings.h"

namespace pitch {

namespace {
json settingsJson() {
  json out = json::object();
  for (const SettingEntry& e : Settings::entries()) {
    json v;
    // The visit unwraps whichever alternative the setting holds, so the value gets a matching JSON
    // type.
    std::visit([&](const auto& x) { v = x; }, e.value);
    out[e.key] = {{"type", Settings::typeName(e.type())}, {"value", v}};
  }
  return out;
}
}  // namespace

// Returns 0 only when the services started and the report was written, otherwise 1. A failed start
// skips the loop but still reports, with 0 frames.
int runHeadless(const Options& o) {
  using WallClock = std::chrono::steady_clock;
  const auto wallStart = WallClock::now();
  Services services(o);
  World& world = services.world();
  // The interface is laid out for the screen of the window this run stands in for.
  Screen::setSize(o.width, o.height);
  Screen::setSafeInsets({o.insets[0], o.insets[1], o.insets[2], o.insets[3]});
  std::vector<ProbeSpec> probes;
  for (const std::string& p : o.probes) probes.push_back(parseProbe(p));
  Traces traces(o.traces);
  ProbeCheck check;
  check.watch(probes);
  check.watch(traces.specs());

  const bool started = services.start();

  double virtualSeconds = 0, longest = 0, total = 0;
  uint64_t frames = 0;
  // Without a seed, 0 is used here and in the report alike.
  Stutter stutter(o.stutterChance, o.stutterSeconds, o.seed.value_or(0));
  if (stutter.active()) log::warning("{}", stutter.describe());
  if (started) {
    traces.sample(world);
    check.check(world, false);
    // The margin absorbs rounding in the sum: ten steps of 0.1 add up to just under 1.0, and a
    // one-second run would otherwise play an eleventh frame.
    while (virtualSeconds + 1e-9 < o.seconds && !services.quitRequested()) {
      const double dt = stutter.next(Time::virtualFrameSeconds());
      // Only the frame itself is timed; sampling and checking stay out of the cost.
      const auto t0 = WallClock::now();
      world.frame(dt);
      const double cost = std::chrono::duration<double>(WallClock::now() - t0).count();
      longest = std::max(longest, cost);
      total += cost;
      virtualSeconds += dt;
      ++frames;
      traces.sample(world);
      check.check(world, false);
    }
    check.check(world, true);
  }

  json report;
  report["scene"] = o.scene;
  report["seed"] = o.seed.value_or(0);
  report["started"] = started;
  report["activeScene"] = SceneManager::activeSceneName();
  report["frames"] = frames;
  report["seconds"] = virtualSeconds;
  report["gameSeconds"] = world.clock().time;
  report["probes"] = probeValues(world, probes);
  report["traces"] = traces.report();
  report["settings"] = settingsJson();
  json adsOut = json::array();
  for (const ads::Record& r : ads::records())
    adsOut.push_back({{"request", ads::requestName(r.request)},
                      {"scene", r.scene},
                      {"time", r.gameTime},
                      {"frame", r.frame},
                      {"shown", r.shown}});
  report["advertisements"] = adsOut;
  report["log"] = logLines();
  registry().writeReportSections(world, report);
  // Wall-clock figures differ between runs; everything above is the same for the same inputs.
  report["wall"] = {{"seconds", std::chrono::duration<double>(WallClock::now() - wallStart).count()},
                    {"meanFrameMs", frames ? total / frames * 1000.0 : 0.0},
                    {"longestFrameMs", longest * 1000.0},
                    {"gameSecondsPerWallSecond", total > 0 ? world.clock().time / total : 0.0}};

  if (!writeReport(report, o.reportFile)) return 1;
  return started ? 0 : 1;
}

}  // namespace pitch
