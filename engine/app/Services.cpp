#include "engine/app/Services.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/app/HouseAdCard.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Run.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Light.h"
#include "engine/render/PictureCache.h"
#include "engine/render/TextureGen.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Advertising.h"
#include "engine/services/Resources.h"
#include "engine/services/Settings.h"
#include "engine/services/SettingsWriter.h"
#include "engine/services/Tween.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiSystem.h"

namespace pitch {

namespace {
constexpr const char* kLogLevelKey = "LogLevel";
}

// Declared in the order they are built; each system leaves the world when it goes, so the
// reverse order of destruction is safe.
struct Services::Impl {
  Impl(const Options& o, Run* given)
      : own(given ? nullptr : std::make_unique<Run>()),
        options(o),
        audio(AudioConfig{.silent = o.headless, .capture = o.headless && o.captureAudio}) {}
  // First in and last out: every server's state of this run lives in it (or in the one given).
  std::unique_ptr<Run> own;
  // Before any server looks for its content.
  struct ContentFolder {
    explicit ContentFolder(const Options& o) {
      if (!o.assetsDir.empty()) Resources::setAssetsRoot(o.assetsDir);
      pictures::setFolder(o.pictureCache);
    }
  };
  Options options;
  ContentFolder content{options};
  // Goes after the world's last frame: its end writes and syncs what that frame changed.
  SettingsWriter settingsWriter;
  World world;
  ScriptedInput script;
  InputSystem input;
  PhysicsWorld physics;
  AnimationSystem animation;
  TweenSystem tweens;
  UiSystem ui;
  AudioSystem audio;
  SceneManager scenes;
};

Services::Services(const Options& options, Run* run) : impl_(std::make_unique<Impl>(options, run)) {
  Impl& s = *impl_;
  Application::resetQuit();
  random::seed(options.seed.value_or(0));
  Settings::open(options.dataDir);
  // The command line wins over the store's key; a key that names no level leaves the default.
  LogLevel echo = LogLevel::Warning;
  if (!options.logLevel && !log::parseLevel(Settings::getString(kLogLevelKey), echo)) echo = LogLevel::Warning;
  log::setEchoLevel(options.logLevel.value_or(echo));
  for (System* sys : std::initializer_list<System*>{&s.script, &s.input, &s.physics, &s.animation, &s.tweens, &s.ui,
                                                    &s.audio, &s.settingsWriter, &s.scenes})
    s.world.addSystem(sys);
  if (!options.inputFile.empty() && !s.script.loadFile(options.inputFile))
    log::error("scripted input {} not used", options.inputFile);
  // The interface draws the same generated pictures as the 3D scene.
  ui::setTextureProvider([](std::string_view d) { return textures::get(d); });
  ui::setSpriteProvider([](std::string_view d) { return makeSprite(textures::get(d)); });
  // Advertisement records name the scene they were asked in; the house card is a prefab.
  ads::setSceneNameSource(&SceneManager::activeSceneName);
  ads::setCardPresenter([](ads::Request) { return HouseAdCard::present(); });
  s.scenes.onSettings = [this](World&, const json& settings) {
    // Both are read before either applies, so a bad value leaves the running scene as it was.
    const LayerMatrix layers = readLayerCollisions(settings);
    readRenderSettings(settings);
    impl_->physics.setLayerMatrix(layers);
  };
  s.scenes.onLoaded = [this](World& w, const std::string& name) {
    if (impl_->options.autopilot) registry().attachAutopilot(w, name);
  };
}

Services::~Services() = default;

World& Services::world() { return impl_->world; }
ScriptedInput& Services::scriptedInput() { return impl_->script; }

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
  registry().runStartup();
  // Sounds render on a worker from now on, so neither the load nor the first cheer waits.
  s.audio.prepareClips();
  if (!s.scenes.loadNow(s.world, name)) return false;
  // The scene's start handlers and the input configuration are part of loading, not of the
  // first frame.
  Input::prepareConfig();
  s.world.runPendingStarts();
  return true;
}

bool Services::quitRequested() const { return Application::quitRequested(); }

}  // namespace pitch
