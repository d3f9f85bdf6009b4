/*
 * Keeps scene names with their attach functions in registration order and runs the first whose
 * name matches.
 */
#include "engine/app/Autopilot.h"

#include <vector>

#include "engine/core/Log.h"

namespace pitch {

namespace {
struct Entry {
  std::string scene;
  AutopilotAttach attach;
};

std::vector<Entry>& entries() {
  // Built on first use, so registrations made by other files' static initialisers find the list
  // ready.
  static std::vector<Entry> e;
  return e;
}
}  // namespace

bool registerAutopilot(std::string scene, AutopilotAttach attach) {
  entries().push_back({std::move(scene), std::move(attach)});
  return true;
}

bool attachAutopilot(World& world, std::string_view scene) {
  for (const Entry& e : entries())
    if (e.scene == scene) {
      e.attach(world);
      log::infof("autopilot attached to scene '%.*s'", static_cast<int>(scene.size()), scene.data());
      return true;
    }
  return false;
}

}  // namespace pitch
