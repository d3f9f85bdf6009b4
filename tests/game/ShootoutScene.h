#pragma once
// The real shoot-out scene, loaded headless for a test: the program's own servers, its own data
// directory and seed, every class-wide field back at its start. Frames are 1/60 s, as the scene
// asks.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/SimpleMatchLogic.h"
#include "minigames/penalty/PenaltyKit.h"
#include "tests/game/SceneRun.h"

namespace shootouttest {

class ShootoutScene {
 public:
  explicit ShootoutScene(uint64_t seed = 1, bool autopilot = false)
      : run_("7.SimpleMatchLogic", dir_.path(), seed, autopilot) {
    if (run_.loaded()) frames(1);
  }

  bool loaded() const { return run_.loaded(); }
  pitch::World& world() { return run_.world(); }
  pitch::SceneManager& scenes() { return *world().system<pitch::SceneManager>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world().frame(1.0 / 60.0);
  }
  // Frames until `s` seconds of game time have passed (slow motion stretches them).
  void seconds(double s) {
    const double until = world().clock().time + s - 1e-4;
    for (int i = 0; i < static_cast<int>(s * 60 * 20) && world().clock().time < until; ++i) frames(1);
  }

  minigames::SimpleMatchLogic* logic() {
    pitch::GameObject* go = world().find("SimpleMatchLogic");
    return go ? go->getComponent<minigames::SimpleMatchLogic>() : nullptr;
  }
  static std::string text(const pitch::Ref<pitch::ui::Text>& t) { return t ? t->text : "<none>"; }
  static pitch::Color colour(const pitch::Ref<pitch::GameObject>& indicator) {
    auto* image = indicator ? indicator->getComponent<pitch::ui::Image>() : nullptr;
    return image && image->material ? image->material->color() : pitch::Color::black();
  }

 private:
  scenetest::DataDir dir_;  // outlives the run made on it
  scenetest::SceneRun run_;
};

inline bool sameColour(pitch::Color a, pitch::Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

}  // namespace shootouttest
