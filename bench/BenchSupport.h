#pragma once
// What the scene benchmarks share: a data folder of their own, the program's servers for one
// scene made the way a headless run makes them (not yet started, so markers can join first), and
// markers that time the fixed-step and animation phases of every frame.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Options.h"
#include "engine/app/Services.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace benchsupport {

using Clock = std::chrono::steady_clock;

inline double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A temporary data folder, removed with everything in it at the end of the benchmark.
class DataDir {
 public:
  DataDir() {
    char pattern[] = "/tmp/pitchside-bench-XXXXXX";
    path_ = mkdtemp(pattern) ? pattern : "/tmp";
  }
  ~DataDir() {
    std::error_code ec;
    if (path_ != "/tmp") std::filesystem::remove_all(path_, ec);
  }
  DataDir(const DataDir&) = delete;
  DataDir& operator=(const DataDir&) = delete;
  // "/tmp" itself when no folder of its own could be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Every class-wide field reset and the servers made for `scene`; start() loads it.
inline std::unique_ptr<pitch::Services> makeRun(const std::string& scene, const std::string& dataDir, uint64_t seed,
                                                bool autopilot) {
  pitch::resetProcessState();
  pitch::log::setEcho(false);
  pitch::Options o;
  o.headless = true;
  o.scene = scene;
  o.dataDir = dataDir;
  o.seed = seed;
  o.autopilot = autopilot;
  return std::make_unique<pitch::Services>(o);
}

struct PhaseTimer {
  double seconds = 0;
  Clock::time_point began;
};

// Brackets the physics and animation phases: the opening marker runs first in each, the closing
// one last, and the time between them is added to the phase's timer.
class PhaseMarker final : public pitch::System {
 public:
  PhaseMarker(PhaseTimer& physics, PhaseTimer& animation, bool opening)
      : physics_(physics), animation_(animation), opening_(opening) {}
  void fixedStep(pitch::World&, float) override { mark(physics_); }
  void animate(pitch::World&, float) override { mark(animation_); }
  int order() const override { return opening_ ? -100000 : 100000; }

 private:
  void mark(PhaseTimer& t) {
    if (opening_)
      t.began = Clock::now();
    else
      t.seconds += since(t.began);
  }
  PhaseTimer& physics_;
  PhaseTimer& animation_;
  bool opening_;
};

// Both markers of a phase timing, added to a world before it starts.
struct PhaseTiming {
  PhaseTimer physics, animation;
  PhaseMarker open{physics, animation, true}, close{physics, animation, false};
  void attach(pitch::World& w) {
    w.addSystem(&open);
    w.addSystem(&close);
  }
};

}  // namespace benchsupport
