#pragma once
// One run of the game: the world and every server it needs, created in one place so that the
// windowed and the headless runner differ only in the window, the renderer and the clock.

#include <memory>

#include "engine/app/Options.h"
#include "engine/core/World.h"

namespace pitch {

class Run;
class ScriptedInput;

class Services {
 public:
  // The servers' state lives in `run` when given (a runner that made one before its window, so
  // that the window's lines are the run's too), else in a run of their own.
  explicit Services(const Options& options, Run* run = nullptr);
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  World& world();
  ScriptedInput& scriptedInput();
  // Loads the scene the options name, or the first of the build list. False when it cannot be
  // loaded; the reason has been logged.
  bool start();
  bool quitRequested() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pitch
