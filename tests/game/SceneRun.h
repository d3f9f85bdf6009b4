#pragma once
// Any scene of the game, loaded headless for a test: every server a run has, its own data
// directory and seed, the process state reset, and taps on user-interface elements by path.
// Scene loads the scene itself requests happen as in the game, at the end of a frame.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Options.h"
#include "engine/app/Services.h"
#include "engine/app/Stutter.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/input/InputEvents.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Settings.h"
#include "engine/ui/RectTransform.h"

namespace scenetest {

inline std::string freshDataDir() {
  char pattern[] = "/tmp/pitchside-scene-XXXXXX";
  const char* dir = mkdtemp(pattern);
  return dir ? dir : "/tmp";
}

// The data directory outlives runs made with it, so a test can restart the game on one store.
class DataDir {
 public:
  DataDir() : path_(freshDataDir()) {}
  ~DataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The window the scenes of a test play in while it lives: a window's backend sets its size,
// density and insets and whether the platform offers full screen in its run before the first
// load. Without one a scene plays on the headless default screen.
class Window {
 public:
  Window(int width, int height) : width_(width), height_(height), previous_(active()) { active() = this; }
  ~Window() { active() = previous_; }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  Window& dpi(float d) {
    dpi_ = d;
    return *this;
  }
  Window& insets(pitch::ScreenInsets i) {
    insets_ = i;
    return *this;
  }
  Window& offersFullscreen(bool offered) {
    fullscreen_ = offered;
    return *this;
  }
  // Into the current run, as the backend does.
  static void open() {
    if (const Window* w = active()) {
      pitch::Screen::setSize(w->width_, w->height_);
      pitch::Screen::setDpi(w->dpi_);
      pitch::Screen::setSafeInsets(w->insets_);
      pitch::Application::setFullscreenOffered(w->fullscreen_);
    }
  }

 private:
  static const Window*& active() {
    static const Window* w = nullptr;
    return w;
  }
  int width_, height_;
  float dpi_ = 0;
  pitch::ScreenInsets insets_;
  bool fullscreen_ = false;
  const Window* previous_;
};

class SceneRun {
 public:
  // `reset` clears every class-wide field first; a run that continues the same process (a
  // restart on the same store, the cup path) passes false. The scene plays in a run of its own,
  // in the test's Window if it made one.
  explicit SceneRun(const std::string& scene, const std::string& dataDir, uint64_t seed = 1, bool autopilot = false,
                    bool reset = true, bool captureAudio = false) {
    setenv("PITCHSIDE_NO_BROWSER", "1", 1);  // pages are recorded and logged, never opened
    if (reset) pitch::resetProcessState();
    pitch::log::setEcho(false);
    run_ = std::make_unique<pitch::Run>();
    Window::open();
    pitch::Options o;
    o.headless = true;
    o.scene = scene;
    o.dataDir = dataDir;
    o.seed = seed;
    o.autopilot = autopilot;
    o.captureAudio = captureAudio;
    services_ = std::make_unique<pitch::Services>(o, run_.get());
    loaded_ = services_->start();
  }

  bool loaded() const { return loaded_; }
  pitch::World& world() { return services_->world(); }
  std::string scene() const { return pitch::SceneManager::activeSceneName(); }
  double time() { return world().clock().time; }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world().frame(stutter_.next(pitch::Time::virtualFrameSeconds()));
  }
  // From now on, frames are slow at random as with --stutter.
  void stutter(double chance, double seconds, uint64_t seed) { stutter_ = pitch::Stutter(chance, seconds, seed); }
  // Frames until `s` more seconds of game time have passed (or a frozen game gives up).
  void seconds(double s) {
    const double until = time() + s - 1e-6;
    for (int i = 0; i < static_cast<int>(s * 600) + 10 && time() < until; ++i) frames(1);
  }
  // Frames until the scene named `name` is running; false if it does not come within `limit` s.
  bool runUntilScene(const std::string& name, double limit) {
    const double until = time() + limit;
    for (int i = 0; i < static_cast<int>(limit * 600) + 10 && time() < until; ++i) {
      if (scene() == name) return true;
      frames(1);
    }
    return scene() == name;
  }

  // By path from a root, active or not.
  pitch::GameObject* find(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (pitch::GameObject* r : world().roots()) {
      if (r->name != root) continue;
      if (slash == std::string::npos) return r;
      if (pitch::Transform* t = r->transform()->find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
  }
  template <class T>
  T* get(const std::string& path) {
    pitch::GameObject* go = find(path);
    return go ? go->getComponent<T>() : nullptr;
  }
  bool active(const std::string& path) {
    pitch::GameObject* go = find(path);
    return go && go->activeInHierarchy();
  }
  // A finger down on the middle of a user-interface element for one frame and up on the next.
  bool tap(const std::string& path) {
    auto* rect = get<pitch::ui::RectTransform>(path);
    if (!rect) return false;
    const pitch::Vec2 at = rect->screenRect().center();
    pitch::input::pushTouchDown(7, at);
    frames(1);
    pitch::input::pushTouchUp(7, at);
    frames(1);
    return true;
  }

 private:
  std::unique_ptr<pitch::Run> run_;  // outlives the services, whose state it holds
  std::unique_ptr<pitch::Services> services_;
  pitch::Stutter stutter_;
  bool loaded_ = false;
};

}  // namespace scenetest
