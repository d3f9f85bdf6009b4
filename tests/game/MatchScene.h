#pragma once
// The real match scene, loaded headless for a test: every server the match needs, its own data
// directory and seed, the football class-wide state reset, and fingers on the on-screen controls.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/app/Options.h"
#include "engine/app/Services.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Settings.h"
#include "engine/services/Tween.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/UiSystem.h"
#include "football/Ball.h"
#include "football/CoreGame.h"
#include "football/Joystick_Script.h"
#include "football/Pass.h"
#include "football/Player.h"
#include "football/ScorerTimeHUD.h"

namespace matchtest {

using namespace football;

inline std::string freshDataDir() {
  char pattern[] = "/tmp/pitchside-match-XXXXXX";
  const char* dir = mkdtemp(pattern);
  return dir ? dir : "/tmp";
}

// One loaded match. Servers the shared composition does not (yet) provide are added here, so the
// scene always runs on real physics, animation, audio (silent), input, UI and tweens.
class MatchScene {
 public:
  // `playerBindings`: the text of the player's own controls.json in the data directory.
  explicit MatchScene(uint64_t seed = 1, bool autopilot = false, const char* playerBindings = nullptr)
      : dataDir_(freshDataDir()) {
    if (playerBindings) std::ofstream(std::filesystem::path(dataDir_) / "controls.json") << playerBindings;
    pitch::resetProcessState();
    pitch::log::setEcho(false);
    pitch::Options o;
    o.headless = true;
    o.scene = "matchstart";
    o.dataDir = dataDir_;
    o.seed = seed;
    o.autopilot = autopilot;
    services_ = std::make_unique<pitch::Services>(o);
    pitch::World& w = services_->world();
    if (!w.system<pitch::PhysicsWorld>()) w.addSystem(own(physics_));
    if (!w.system<pitch::AnimationSystem>()) w.addSystem(own(animation_));
    if (!w.system<pitch::AudioSystem>()) {
      pitch::AudioConfig config;
      config.silent = true;
      audio_ = std::make_unique<pitch::AudioSystem>(config);
      w.addSystem(audio_.get());
    }
    if (!w.system<pitch::InputSystem>()) w.addSystem(own(input_));
    if (!w.system<pitch::UiSystem>()) w.addSystem(own(ui_));
    if (!w.system<pitch::TweenSystem>()) w.addSystem(own(tweens_));
    loaded_ = services_->start();
    // One frame starts every component, so the controls have their screen layout.
    if (loaded_) frames(1);
  }
  ~MatchScene() {
    services_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  bool loaded() const { return loaded_; }
  pitch::World& world() { return services_->world(); }
  double frameSeconds() const { return 1.0 / 30.0; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world().frame(frameSeconds());
  }
  // Frames until `s` seconds of game time have passed. Game time is scaled (a travelling pass
  // slows the match to 0.6), so this may take more frames than s x 30; a frozen match gives up
  // after a hundredfold.
  void seconds(double s) {
    const double until = world().clock().time + s - 1e-4;
    for (int i = 0; i < static_cast<int>(s / frameSeconds() * 100) && world().clock().time < until; ++i) frames(1);
  }

  CoreGame* core() { return world().findObjectOfType<CoreGame>(); }
  Ball* ball() { return world().findObjectOfType<Ball>(); }
  ScorerTimeHUD* clock() { return world().findObjectOfType<ScorerTimeHUD>(); }
  Player* local(int i) { return core()->playersLocal[static_cast<size_t>(i)].get(); }
  Player* visit(int i) { return core()->playersVisit[static_cast<size_t>(i)].get(); }
  pitch::Animation* anim(Player* p) { return p->getComponent<pitch::Animation>(); }

  pitch::Vec2 centreOf(const char* path) {
    pitch::GameObject* go = world().find(path);
    auto* t = go ? go->getComponent<pitch::ui::ScreenTexture>() : nullptr;
    return t ? t->screenRect().center() : pitch::Vec2{};
  }
  pitch::Vec2 passButton() { return centreOf("DualJoysticks/PassButton"); }
  pitch::Vec2 shootButton() { return centreOf("DualJoysticks/ShootButton"); }
  pitch::Vec2 stick() { return centreOf("DualJoysticks/Joystick"); }

  // Everyone stands still where a test puts them: no speed, selectable, no running start; the
  // ball rests, held in place, at `ballAt`.
  void arrange(pitch::Vec3 ballAt) {
    for (int i = 0; i < 10; ++i) {
      for (Player* p : {local(i), visit(i)}) {
        p->Speed = 0;
        p->timeToBeSelectable = -1;
        p->temporallyUnselectable = false;
        p->currentAcceleration = 0;
        p->state = Player::Player_State::MOVE_AUTOMATIC;
      }
      // Apart, well inside the lines and away from the keepers: locals behind, visitors ahead.
      place(local(i), {-13.5f + 3 * static_cast<float>(i), -18});
      place(visit(i), {-13.5f + 3 * static_cast<float>(i), 18}, 180);
    }
    Ball* b = ball();
    b->owner = nullptr;
    b->isPassing = false;
    b->passingDest = nullptr;
    b->body()->isKinematic = true;
    b->body()->setVelocity({});
    b->body()->setAngularVelocity({});
    b->transform()->setPositionAndRotation(ballAt, pitch::Quat::identity());
  }
  static void place(Player* p, pitch::Vec2 xz, float heading = 0) {
    p->transform()->setPositionAndRotation({xz.x, 0, xz.y}, pitch::Quat::euler(0, heading, 0));
  }

  // A finger pressed for one frame and lifted on the next.
  void tap(int finger, pitch::Vec2 at) {
    pitch::input::pushTouchDown(finger, at);
    frames(1);
    pitch::input::pushTouchUp(finger, at);
    frames(1);
  }
  // The first pass-button press: lifts the start-of-match freeze and plays the kick-off.
  void kickOff() { tap(2, passButton()); }

 private:
  template <class T>
  T* own(std::unique_ptr<T>& slot) {
    slot = std::make_unique<T>();
    return slot.get();
  }

  std::string dataDir_;
  std::unique_ptr<pitch::Services> services_;
  std::unique_ptr<pitch::PhysicsWorld> physics_;
  std::unique_ptr<pitch::AnimationSystem> animation_;
  std::unique_ptr<pitch::AudioSystem> audio_;
  std::unique_ptr<pitch::InputSystem> input_;
  std::unique_ptr<pitch::UiSystem> ui_;
  std::unique_ptr<pitch::TweenSystem> tweens_;
  bool loaded_ = false;
};

}  // namespace matchtest
