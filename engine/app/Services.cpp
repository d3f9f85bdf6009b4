#include "engine/app/Services.h"

#include "engine/app/Autopilot.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Settings.h"

namespace pitch {

struct Services::Impl {
  Options options;
  World world;
  SceneManager scenes;
};

Services::Services(const Options& options) : impl_(std::make_unique<Impl>()) {
  Impl& s = *impl_;
  s.options = options;
  Application::resetQuit();
  random::seed(options.seed.value_or(0));
  Settings::open(options.dataDir);
  s.world.addSystem(&s.scenes);
  s.scenes.onLoaded = [this](World& w, const std::string& name) {
    if (impl_->options.autopilot) attachAutopilot(w, name);
  };
}

Services::~Services() = default;

World& Services::world() { return impl_->world; }

bool Services::start() {
  Impl& s = *impl_;
  std::string name = s.options.scene;
  if (name.empty()) {
    if (s.scenes.buildList().empty()) {
      log::error("no scene to start: the build list is empty and no --scene was given");
      return false;
    }
    name = s.scenes.buildList().front();
  }
  return s.scenes.loadNow(s.world, name);
}

bool Services::quitRequested() const { return Application::quitRequested(); }

}  // namespace pitch
