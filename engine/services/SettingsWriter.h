#pragma once
// The settings store's place in the frame loop: while one exists, changes are written at the end
// of each frame of the world it is added to and synced by a writer thread (see Settings.h), and
// its end (quitting) waits until they are on the disk.

#include "engine/core/World.h"

namespace pitch {

class SettingsWriter final : public System {
 public:
  SettingsWriter();
  ~SettingsWriter() override;
  void endFrame(World&) override;
  // Before the scene manager, which may replace the scene at the end of the same frame.
  int order() const override { return 900; }
};

}  // namespace pitch
