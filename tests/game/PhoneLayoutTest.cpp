// Every scene on notched phones held sideways: each control, shown or waiting in a hidden panel,
// keeps clear of the notch and the rounded corners, while play may still use the whole screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "tests/game/SceneRun.h"

namespace {

using namespace pitch;

struct Phone {
  const char* name;
  int width, height;
  float ratio;          // device pixels per point
  ScreenInsets insets;  // in points
};

// Where a control lies outside the safe area, in points past it; empty when it keeps inside.
std::string outside(const Rect& r, const Rect& safe, float ratio) {
  constexpr float kSlack = 1;  // a pixel's rounding
  std::string out;
  auto add = [&](const char* side, float by) {
    if (by > kSlack) out += std::string(out.empty() ? "" : ", ") + side + " " + std::to_string(by / ratio);
  };
  add("left", safe.x - r.x);
  add("right", r.xMax() - safe.xMax());
  add("bottom", safe.y - r.y);
  add("top", r.yMax() - safe.yMax());
  return out;
}

TEST(PhoneLayout, EveryControlOfEverySceneKeepsClearOfTheNotchAndTheCorners) {
  const Phone phones[] = {
      {"a notched phone", 844, 390, 3, {47, 47, 0, 21}},
      {"a camera hole on one side", 780, 360, 2, {0, 36, 0, 0}},
  };
  const char* scenes[] = {
      "AgeScreen",          "MainMenu",           "Stadium", "PlayerEntry", "Football_Match", "matchstart",
      "6.SimpleSoundLogic", "7.SimpleMatchLogic", "Cricket", "GamePlay",    "TeamSelection"};
  // The match's old-style controls, placed by their scripts rather than by anchors.
  const char* matchControls[] = {"DualJoysticks/Joystick", "DualJoysticks/PassButton", "DualJoysticks/ShootButton"};
  for (const Phone& phone : phones)
    for (const char* scene : scenes) {
      SCOPED_TRACE(std::string(phone.name) + ", " + scene);
      scenetest::DataDir dir;
      resetProcessState();
      const float k = phone.ratio;
      Screen::setSize(static_cast<int>(static_cast<float>(phone.width) * k),
                      static_cast<int>(static_cast<float>(phone.height) * k));
      Screen::setDpi(96 * k);
      Screen::setSafeInsets(
          {phone.insets.left * k, phone.insets.right * k, phone.insets.top * k, phone.insets.bottom * k});
      scenetest::SceneRun run(scene, dir.path(), 1, false, false);
      ASSERT_TRUE(run.loaded());
      run.seconds(3);
      const Rect safe = Screen::safeArea();
      const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
      std::vector<ui::Selectable*> controls;
      for (GameObject* root : run.world().roots()) root->getComponentsInChildren(controls, true);
      int checked = 0;
      for (ui::Selectable* c : controls) {
        auto* rt = c->getComponent<ui::RectTransform>();
        if (!rt) continue;
        const Rect r = rt->screenRect();
        // Off the screen (a panel waiting to slide in, one scaled to nothing) or the whole
        // screen (a tap anywhere): not a control a thumb looks for at an edge.
        if (r.width <= 0 || r.height <= 0 || r.xMax() <= 0 || r.x >= screen.width || r.yMax() <= 0 ||
            r.y >= screen.height || (r.width >= safe.width && r.height >= safe.height))
          continue;
        ++checked;
        EXPECT_EQ(outside(r, safe, k), "") << c->gameObject()->path();
      }
      if (std::string(scene) == "matchstart")
        for (const char* path : matchControls) {
          auto* t = run.get<ui::ScreenTexture>(path);
          ASSERT_NE(t, nullptr) << path;
          EXPECT_EQ(outside(t->screenRect(), safe, k), "") << path;
        }
      EXPECT_GT(checked, 0) << "no control on the screen";
    }
  Screen::setSafeInsets({});
}


// The points a text is drawn at on the screen now, by the size its own rectangle lets it take
// (a panel's own popping scale aside): what a player reads once the panel is up.
float textPoints(ui::Text& t) {
  auto* rt = t.getComponent<ui::RectTransform>();
  const ui::Canvas* canvas = ui::rootCanvasOf(t.gameObject());
  if (!rt || !canvas) return 0;
  return static_cast<float>(t.fitIn(rt->rect()).size) * canvas->scaleFactor() * 96 / Screen::dpi();
}

TEST(PhoneLayout, EveryTextOfEverySceneReadsAtElevenPointsOnAPhone) {
  const char* scenes[] = {
      "AgeScreen",          "MainMenu",           "Stadium", "PlayerEntry", "Football_Match", "matchstart",
      "6.SimpleSoundLogic", "7.SimpleMatchLogic", "Cricket", "GamePlay",    "TeamSelection"};
  for (const char* scene : scenes) {
    SCOPED_TRACE(scene);
    scenetest::DataDir dir;
    resetProcessState();
    Screen::setSize(844 * 3, 390 * 3);
    Screen::setDpi(96 * 3);
    scenetest::SceneRun run(scene, dir.path(), 1, false, false);
    ASSERT_TRUE(run.loaded());
    run.seconds(3);
    std::vector<ui::Text*> texts;
    for (GameObject* root : run.world().roots()) root->getComponentsInChildren(texts, true);
    for (ui::Text* t : texts) {
      if (t->text.empty() || t->color.a <= 0.05f) continue;
      const float points = textPoints(*t);
      EXPECT_GE(points, ui::kMinTextPoints - 0.05f) << t->gameObject()->path() << " '" << t->text << "'";
    }
  }
}

}  // namespace
