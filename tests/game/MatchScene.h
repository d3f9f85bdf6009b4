#pragma once
// The real match scene, loaded headless for a test: every server a run has, its own data
// directory and seed, the class-wide state reset, and fingers on the on-screen controls.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/animation/Animation.h"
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTexture.h"
#include "football/Ball.h"
#include "football/CoreGame.h"
#include "football/Joystick_Script.h"
#include "football/Pass.h"
#include "football/Player.h"
#include "football/ScorerTimeHUD.h"
#include "tests/game/SceneRun.h"

namespace matchtest {

using namespace football;

// One loaded match on every server a run has.
class MatchScene {
 public:
  // `playerBindings`: the text of the player's own controls.json in the data directory.
  // `captureAudio`: the sound is mixed for real (and kept), as a player would hear it.
  explicit MatchScene(uint64_t seed = 1, bool autopilot = false, const char* playerBindings = nullptr,
                      bool captureAudio = false)
      : bindings_(dir_, playerBindings), run_("matchstart", dir_.path(), seed, autopilot, true, captureAudio) {
    // One frame starts every component, so the controls have their screen layout.
    if (run_.loaded()) frames(1);
  }

  bool loaded() const { return run_.loaded(); }
  pitch::World& world() { return run_.world(); }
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
    b->body()->setKinematic(true);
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
  // The player's own bindings, in the data folder before the game reads them.
  struct Bindings {
    Bindings(const scenetest::DataDir& dir, const char* text) {
      if (text) std::ofstream(std::filesystem::path(dir.path()) / "controls.json") << text;
    }
  };
  scenetest::DataDir dir_;  // outlives the run made on it
  Bindings bindings_;
  scenetest::SceneRun run_;
};

// A finger on the middle of a user-interface element for one frame, lifted on the next; false
// when the element has no rectangle.
inline bool tapElement(MatchScene& m, pitch::GameObject* element) {
  auto* rect = element ? element->getComponent<pitch::ui::RectTransform>() : nullptr;
  if (!rect) return false;
  m.tap(7, rect->screenRect().center());
  return true;
}

}  // namespace matchtest
