// Every scene on notched phones held sideways: each control, shown or waiting in a hidden panel,
// keeps clear of the notch and the rounded corners, while play may still use the whole screen,
// and each text reads at the least size a phone's letters are read at.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/LastDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/NineSliceRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "kit/DeviceHint.h"
#include "kit/Translator.h"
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

const Phone kPhones[] = {
    {"a notched phone", 844, 390, 3, {47, 47, 0, 21}},
    {"a camera hole on one side", 780, 360, 2, {0, 36, 0, 0}},
};
const char* const kScenes[] = {
    "AgeScreen",          "MainMenu",           "Stadium", "PlayerEntry", "Football_Match", "matchstart",
    "6.SimpleSoundLogic", "7.SimpleMatchLogic", "Cricket", "GamePlay",    "TeamSelection"};

// The screen, its density and its insets as the phone gives them.
struct PhoneWindow : scenetest::Window {
  explicit PhoneWindow(const Phone& p)
      : Window(static_cast<int>(static_cast<float>(p.width) * p.ratio),
               static_cast<int>(static_cast<float>(p.height) * p.ratio)) {
    const float k = p.ratio;
    dpi(96 * k).insets({p.insets.left * k, p.insets.right * k, p.insets.top * k, p.insets.bottom * k});
  }
};

TEST(PhoneLayout, EveryControlOfEverySceneKeepsClearOfTheNotchAndTheCorners) {
  // The match's old-style controls, placed by their scripts rather than by anchors.
  const char* matchControls[] = {"DualJoysticks/Joystick", "DualJoysticks/PassButton", "DualJoysticks/ShootButton"};
  for (const Phone& phone : kPhones)
    for (const char* scene : kScenes) {
      SCOPED_TRACE(std::string(phone.name) + ", " + scene);
      scenetest::DataDir dir;
      const float k = phone.ratio;
      const PhoneWindow window(phone);
      scenetest::SceneRun run(scene, dir.path());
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
      if (std::string(scene) == "Cricket") {
        // The swing keys are 3D objects before an overlay camera, up for every delivery.
        GameObject* keys = run.find("SwingControls");
        ASSERT_NE(keys, nullptr);
        keys->setActive(true);
        run.frames(2);
        auto* cam = run.get<Camera>("SwingControls/Controls Camera");
        ASSERT_NE(cam, nullptr);
        for (const char* path : {"SwingControls/SwingLeft", "SwingControls/SwingRight"}) {
          auto* key = run.get<NineSliceRenderer>(path);
          ASSERT_NE(key, nullptr) << path;
          const Bounds b = key->bounds();
          const Vec3 lo = cam->worldToScreenPoint(b.min()), hi = cam->worldToScreenPoint(b.max());
          const Rect r{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
          EXPECT_GT(r.width, 0) << path;
          EXPECT_EQ(outside(r, safe, k), "") << path;
        }
        // The batting card fills the right half out to the notch's side, where its last column
        // is read (its height may reach the rounded corners below).
        GameObject* card = run.find("Canvas/Card");
        ASSERT_NE(card, nullptr);
        card->setActive(true);
        run.frames(1);
        for (const char* path : {"Canvas/Card", "Canvas/Card/Columns/FOW"}) {
          const Rect r = run.get<ui::RectTransform>(path)->screenRect();
          EXPECT_EQ(outside({r.x, safe.y, r.width, safe.height}, safe, k), "") << path;
        }
      }
      EXPECT_GT(checked, 0) << "no control on the screen";
    }
}

// The points a text is drawn at on the screen now, by the size its own rectangle lets it take
// (a panel's own popping scale aside): what a player reads once the panel is up.
float textPoints(ui::Text& t) {
  auto* rt = t.getComponent<ui::RectTransform>();
  const ui::Canvas* canvas = ui::rootCanvasOf(t.gameObject());
  if (!rt || !canvas) return 0;
  return static_cast<float>(t.fitIn(rt->rect()).size) * canvas->scaleFactor() * 96 / Screen::dpi();
}

TEST(PhoneLayout, EveryTextOfEverySceneReadsAtElevenPointsOnAPhoneInBothLanguages) {
  for (const Phone& phone : kPhones)
    for (const char* scene : kScenes)
      for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::Spanish}) {
        SCOPED_TRACE(std::string(phone.name) + ", " + scene +
                     (language == SystemLanguage::Spanish ? ", in Spanish" : ""));
        scenetest::DataDir dir;
        const PhoneWindow window(phone);
        scenetest::SceneRun run(scene, dir.path());
        ASSERT_TRUE(run.loaded());
        kit::Translator::SetLanguage(language);
        input::guessDevice(input::Device::TouchScreen);  // as a phone's browser does
        run.seconds(3);
        // Panels not shown yet are read too, at the size their rectangles give them.
        std::vector<ui::Text*> texts;
        std::vector<kit::DeviceHint*> hints;
        for (GameObject* root : run.world().roots()) {
          root->getComponentsInChildren(texts, true);
          root->getComponentsInChildren(hints, true);
        }
        // Hints a touch screen is not given (keys to press) are put away, not waiting to show.
        auto notForTouch = [&](const ui::Text* t) {
          return std::any_of(hints.begin(), hints.end(), [&](kit::DeviceHint* h) {
            const GameObject* label = h->label.get();
            return label && !label->activeSelf() && t->transform()->isChildOf(label->transform());
          });
        };
        for (ui::Text* t : texts) {
          if (t->text.empty() || t->color.a <= 0.05f || notForTouch(t)) continue;
          // A text kept for the rules to read and never shown has no rectangle to be drawn in.
          if (!t->getComponent<ui::RectTransform>() && !t->gameObject()->activeInHierarchy()) continue;
          EXPECT_GE(textPoints(*t), ui::kMinTextPoints - 0.05f) << t->gameObject()->path() << " '" << t->text << "'";
        }
      }
  kit::Translator::SetLanguage(SystemLanguage::English);
}

}  // namespace
