// The presentation scripts: the typewriter's steps (and an empty text), the lights placed one by
// one within their count, the boards' wrap, blinking only while shown, the scrolls, the colour
// swing, the weather draw, the fog and the delayed reveal.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "frontend/Color_Changing.h"
#include "frontend/EnableOther_Object.h"
#include "frontend/FogController.h"
#include "frontend/Light_creator.h"
#include "frontend/Random_Weather_COnditions.h"
#include "frontend/Scroll.h"
#include "frontend/TypeWriterEffect.h"
#include "frontend/UVScroll.h"
#include "frontend/blink.h"
#include "frontend/blink1.h"
#include "frontend/border_Movement.h"

using pitch::GameObject;
using pitch::Vec2;
using namespace frontend;

namespace {

// Every wait in these tests is a whole number of steps of this length, never real time, so a timed
// result comes out the same on each run.
constexpr double kFrame = 1.0 / 60.0;

// Renderers have a list of that name too.
bool shown(const pitch::Component* c) { return c->enabled(); }

class Presentation : public ::testing::Test {
 protected:
  // gtest builds the fixture, and so the world w, before this runs. The seed comes after the
  // process reset so that random draws start from a known point in each test.
  void SetUp() override {
    pitch::resetProcessState();
    pitch::log::setEcho(false);
    pitch::random::seed(3);
    pitch::Time::setTimeScale(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.frame(kFrame);
  }
  // Rounds to the nearest frame: 0.27 s is 16.2 frames and runs 16, while 0.6 s runs 36. A check
  // placed within a frame of a deadline would therefore be unreliable.
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  pitch::World w;
};

TEST_F(Presentation, TheTypewriterShowsOneLetterMoreEachStep) {
  struct Case {
    std::string full;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"", {""}},
      {"Go!", {"", "G", "Go", "Go!"}},
      {"Olé", {"", "O", "Ol", "Olé"}},  // a letter of two bytes comes whole
  };
  for (const Case& c : cases) {
    GameObject* go = w.createObject("Title");
    auto* label = go->addComponent<pitch::ui::Text>();
    // Old text in the label shows that the script clears it: the first recorded step must be
    // empty, and for an empty full text that is the only step.
    label->text = "stale";
    auto* writer = go->addComponent<TypeWriterEffect>();
    writer->fullText = c.full;
    writer->delay = 0.1f;
    std::vector<std::string> seen;
    // Sixty frames are one second, while the longest case needs only four steps at 0.1 s. The time
    // left over shows that nothing more is written after the last letter.
    for (int i = 0; i < 60; ++i) {
      frames(1);
      // Only changes are recorded, so the list holds each text once however many frames it stayed
      // up.
      if (seen.empty() || seen.back() != label->text) seen.push_back(label->text);
    }
    EXPECT_EQ(seen, c.steps) << c.full;
    // The empty first step counts too: "Go!" gives 4 and the empty text gives 1. "Olé" also gives
    // 4, where stepping by bytes would give 5.
    EXPECT_EQ(writer->shown, static_cast<int>(c.steps.size())) << c.full;
    EXPECT_EQ(writer->currentText, c.full);
    w.destroy(go);
    frames(1);
  }
}

TEST_F(Presentation, TheLightsComeOnOneByOneAndNeverMoreThan49) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    pitch::resetProcessState();
    pitch::random::seed(seed);
    pitch::World world;
    GameObject* lamp = world.createObject("Lamp");
    // The template is switched off, so the check further down that each copy is active shows that
    // the script switches the copies on.
    lamp->setActive(false);
    std::vector<pitch::Ref<GameObject>> points;
    for (int i = 0; i < 3; ++i) {
      GameObject* p = world.createObject("Point " + std::to_string(i));
      p->transform()->setPosition({static_cast<float>(i * 10), 8, 30});
      points.emplace_back(p);
    }
    auto* creator = world.createObject("Lights")->addComponent<Light_creator>();
    creator->lightObject = lamp;
    creator->points = points;
    world.frame(kFrame);
    // The first count falls as lights are placed and the second rises, so their sum is the number
    // drawn, even if the first frame already placed one. It is kept here because the first count
    // ends at 0.
    const int total = creator->totalLIghts + creator->placed;
    EXPECT_GE(total, Light_creator::kFewest);
    EXPECT_LE(total, Light_creator::kMost);
    // At most one light per 0.5 s; after 49 x 1.5 s every one is placed and it goes on waiting.
    for (int i = 0; i < 60 * 80; ++i) {
      const int before = creator->placed;
      world.frame(kFrame);
      EXPECT_LE(creator->placed - before, 1);
    }
    EXPECT_EQ(creator->placed, total) << seed;
    EXPECT_EQ(creator->totalLIghts, 0);
    int copies = 0;
    // Copies are found by a name that starts with "Lamp", leaving out the template itself. Which
    // point each one took is random, but all three points share height 8, so y can be checked
    // without knowing the draw.
    for (GameObject* go : world.roots())
      if (go != lamp && go->name.rfind("Lamp", 0) == 0) {
        ++copies;
        EXPECT_TRUE(go->activeSelf());
        EXPECT_NEAR(go->transform()->eulerAngles().y, 90, 1e-3f);
        EXPECT_EQ(go->transform()->position().y, 8);
      }
    EXPECT_EQ(copies, total);
  }
}

TEST_F(Presentation, TheBoardsStartOverJustAbove0OnceTheyReach200) {
  auto mat = std::make_shared<pitch::Material>("Boards");
  auto* boards = w.createObject("Boards")->addComponent<border_Movement>();
  // The empty second slot checks that a missing material is passed over and does not stop the
  // first one from moving.
  boards->m = {mat, nullptr};
  boards->factor = 10;
  std::vector<float> offsets;
  for (int step = 0; step < 21; ++step) {
    // The step is called directly, so there are exactly 21 of them. Each writes the offset first
    // and advances it afterwards: the first writes 0, the twentieth writes 190 and then reaches
    // 200, which becomes the restart value that the twenty-first writes.
    boards->fixedUpdate();
    offsets.push_back(mat->mainTextureOffset.x);
    if (step == 19) {
      EXPECT_FLOAT_EQ(boards->newOffset, border_Movement::kRestart);  // 200 after 20 steps
    }
  }
  EXPECT_EQ(offsets[0], 0);
  EXPECT_EQ(offsets[19], 190);
  EXPECT_FLOAT_EQ(offsets[20], 0.001f);
  EXPECT_FLOAT_EQ(boards->newOffset, 10.001f);
}

TEST_F(Presentation, ABlinkTogglesOnlyWhileItsObjectIsShown) {
  GameObject* parent = w.createObject("Prompt");
  GameObject* go = w.createObject("Sprite", parent->transform());
  auto* sprite = go->addComponent<pitch::SpriteRenderer>();
  auto* slow = go->addComponent<blink>();
  GameObject* quick = w.createObject("Quick");
  auto* quickSprite = quick->addComponent<pitch::SpriteRenderer>();
  auto* fast = quick->addComponent<blink1>();
  seconds(1);  // from about 0.02 s: every 0.27 s, and every 0.15 s
  // The slow one toggles near 0.29, 0.56 and 0.83 s, the next being due after 1 s; the fast one
  // toggles six times from 0.17 to 0.92 s. An odd count leaves a sprite hidden and an even count
  // leaves it shown.
  EXPECT_EQ(slow->toggles, 3);
  EXPECT_EQ(fast->toggles, 6);
  EXPECT_FALSE(shown(sprite));
  EXPECT_TRUE(shown(quickSprite));
  parent->setActive(false);
  // This is longer than two periods of the slow blink, so one that went on running under a hidden
  // parent would be caught.
  seconds(0.6);
  EXPECT_EQ(slow->toggles, 3);
  parent->setActive(true);
  EXPECT_FALSE(shown(sprite));  // as it was when hidden
  seconds(0.27);
  EXPECT_EQ(slow->toggles, 4);
  EXPECT_TRUE(shown(sprite));
}

TEST_F(Presentation, TheScrollsWrapOrRunOn) {
  GameObject* board = w.createObject("Board");
  auto* sprite = board->addComponent<pitch::SpriteRenderer>();
  sprite->sharedMaterial = std::make_shared<pitch::Material>("Sky");
  // The start offset is not zero, yet the expected values below leave it out: the script sets the
  // offset from the clock and does not add to what was there.
  sprite->sharedMaterial->mainTextureOffset = {0.7f, 0.7f};
  auto* uv = board->addComponent<UVScroll>();
  uv->scrollSpeedX = 0.25f;
  uv->scrollSpeedY = -0.5f;
  auto* slide = board->addComponent<Scroll>();
  slide->_mat = std::make_shared<pitch::Material>("Slide");
  slide->speed = 2;
  seconds(5);
  const double t = w.clock().time;
  const Vec2 o = sprite->sharedMaterial->mainTextureOffset;
  EXPECT_NEAR(o.x, 0.25 * t - std::floor(0.25 * t), 1e-4);
  // Rounding down also brings a negative scroll into 0 to 1: at 5 s the product is -2.5, and -2.5
  // minus -3 gives 0.5.
  EXPECT_NEAR(o.y, -0.5 * t - std::floor(-0.5 * t), 1e-4);
  EXPECT_TRUE(o.x >= 0 && o.x < 1 && o.y >= 0 && o.y < 1);
  EXPECT_NEAR(slide->scroll, -2 * t, 1e-3);  // no wrap
}

TEST_F(Presentation, TheColourSwingsFromStartToEndAndBack) {
  auto mat = std::make_shared<pitch::Material>("Swing");
  auto* swing = w.createObject("Swing")->addComponent<Color_Changing>();
  swing->Mat = mat;
  swing->duration = 1;
  const double marks[] = {0.5, 1.0, 1.5, 2.0};
  const float greens[] = {0.5f, 1.0f, 0.5f, 0.0f};
  // The small margin in the wait keeps rounding in the summed frame times from costing one frame
  // more than the mark needs.
  for (int i = 0; i < 4; ++i) {
    while (w.clock().time < marks[i] - 1e-9) frames(1);
    const float f = pitch::math::pingPong(static_cast<float>(w.clock().time), 1);
    EXPECT_NEAR(mat->color().g, f, 1e-4f);
    // Fixed values keep the test from leaning on pingPong alone. The tolerance of 0.02 leaves room
    // for stopping one frame late, about 0.017 at this speed.
    EXPECT_NEAR(mat->color().g, greens[i], 0.02f);
    EXPECT_NEAR(mat->color().r, 1 - f, 1e-4f);
  }
  swing->duration = 0;  // no division by zero
  frames(1);
}

TEST_F(Presentation, TheWeatherSwitchesOnExactlyOneAndFogAndRevealsFollow) {
  std::vector<int> seen(3, 0);
  for (uint64_t seed = 0; seed < 12; ++seed) {
    pitch::resetProcessState();
    pitch::random::seed(seed);
    pitch::World world;
    std::vector<pitch::Ref<GameObject>> kinds;
    for (const char* n : {"Clear", "Rain", "Fog"}) {
      GameObject* k = world.createObject(n);
      k->setActive(false);
      // All kinds start switched off, so whichever is active after one frame was switched on by
      // the script.
      kinds.emplace_back(k);
    }
    auto* weather = world.createObject("Weather")->addComponent<Random_Weather_COnditions>();
    weather->weathers = kinds;
    world.frame(kFrame);
    int on = 0;
    for (auto& k : kinds) on += k->activeSelf() ? 1 : 0;
    EXPECT_EQ(on, 1);
    // This must stop the test on failure, because the index is used on the tally in the next line.
    ASSERT_TRUE(weather->chosen >= 0 && weather->chosen < 3);
    ++seen[static_cast<size_t>(weather->chosen)];
  }
  for (int n : seen) EXPECT_GT(n, 0);

  // The render settings are shared by the whole process and not owned by the world, so they are
  // reset before the fog is set and again at the end, to leave no fog for later tests.
  pitch::RenderSettings::reset();
  auto* fog = w.createObject("Fog")->addComponent<FogController>();
  fog->fogColor = {0.2f, 0.3f, 0.4f, 1};
  fog->fogStartDistance = 4;
  fog->fogEndDistance = 40;
  GameObject* hint = w.createObject("Hint");
  hint->setActive(false);
  auto* reveal = w.createObject("Reveal")->addComponent<EnableOther_Object>();
  reveal->G = hint;
  reveal->T = 2;
  frames(1);
  const pitch::RenderSettings& s = pitch::RenderSettings::get();
  EXPECT_TRUE(s.fog);
  EXPECT_EQ(s.fogMode, pitch::FogMode::Linear);
  // Linear fog between 4 and 40 at distance 22 gives (40 - 22) / (40 - 4) = 0.5.
  EXPECT_FLOAT_EQ(s.fogFactor(22), 0.5f);
  // With the single frame before it this makes about 1.92 s, just short of the delay of 2; the
  // next 0.2 s passes it.
  seconds(1.9);
  EXPECT_FALSE(hint->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(hint->activeSelf());
  pitch::RenderSettings::reset();
}

}  // namespace
