// The age screen and the picture pickers: the continue button's age limit, the stepping rule the
// pickers share, and the old-style button that follows the screen's size.

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/LastDevice.h"
#include "engine/render/TextureGen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/PictureSteps.h"
#include "frontend/SetSizeResolution.h"
#include "frontend/matchsetting.h"
#include "tests/game/SceneRun.h"

using scenetest::SceneRun;

TEST(AgeScreen, ContinueWorksOnlyAboveEight) {
  scenetest::DataDir dir;
  SceneRun run("AgeScreen", dir.path());
  run.frames(1);
  auto* slider = run.get<pitch::ui::Slider>("Canvas/Card/AgeSlider");
  auto* button = run.get<pitch::ui::Button>("Canvas/Card/Continue");
  auto* label = run.get<pitch::ui::Text>("Canvas/Card/Age");
  pitch::GameObject* rule = run.find("Canvas/Card/TooYoung");
  ASSERT_TRUE(slider && button && label && rule);
  EXPECT_FALSE(button->interactable);  // the screen opens at 8
  struct Case {
    float age;
    bool canContinue;
    const char* shown;
  };
  for (const Case& c : {Case{9, true, "9"}, Case{8, false, "8"}, Case{4, false, "4"}, Case{30, true, "30"}}) {
    slider->setValue(c.age);
    EXPECT_EQ(button->interactable, c.canContinue) << c.age;
    EXPECT_EQ(label->text, c.shown);
    // Locked, the button wears a grey face of its own and a line says who may play.
    EXPECT_EQ(button->stateSprite() != nullptr, !c.canContinue) << c.age;
    EXPECT_EQ(rule->activeSelf(), !c.canContinue) << c.age;
  }
  EXPECT_EQ(rule->getComponent<pitch::ui::Text>()->text, "Pitchside is for players aged 9 and over");
  // A touch on the disabled button stays on the age screen; above 8 it leads to the menu.
  slider->setValue(8);
  run.frames(1);
  ASSERT_TRUE(run.tap("Canvas/Card/Continue"));
  EXPECT_EQ(run.scene(), "AgeScreen");
  slider->setValue(12);
  ASSERT_TRUE(run.tap("Canvas/Card/Continue"));
  EXPECT_EQ(run.scene(), "MainMenu");
}

TEST(AgeScreen, ADragAlongTheSliderSetsTheAge) {
  scenetest::DataDir dir;
  SceneRun run("AgeScreen", dir.path());
  run.frames(1);
  auto* track = run.get<pitch::ui::RectTransform>("Canvas/Card/AgeSlider/Track");
  auto* handle = run.get<pitch::ui::RectTransform>("Canvas/Card/AgeSlider/Track/Handle");
  ASSERT_TRUE(track && handle);
  const pitch::Rect r = track->screenRect();
  // The end point lies 30 percent along the track at the handle's own height. On a track 300 wide
  // that starts at x = 100 it would be x = 190.
  const pitch::Vec2 from = handle->screenRect().center(), to{r.x + r.width * 0.3f, from.y};
  pitch::input::pushTouchDown(3, from);
  run.frames(1);
  // The finger travels in ten equal steps, one per frame, so the slider sees a drag and not a
  // jump. The same finger number must be used for down, move and up.
  for (int i = 1; i <= 10; ++i) {
    pitch::input::pushTouchMove(3, from + (to - from) * (static_cast<float>(i) / 10));
    run.frames(1);
  }
  pitch::input::pushTouchUp(3, to);
  run.frames(1);
  // Just the side of the limit is checked, so the test does not depend on the exact value under
  // the finger.
  EXPECT_GT(run.get<pitch::ui::Slider>("Canvas/Card/AgeSlider")->value, 8);
  EXPECT_TRUE(run.get<pitch::ui::Button>("Canvas/Card/Continue")->interactable);
}

TEST(PicturePickers, StepForwardAndBackWrapAtTheEndsOfTheListShown) {
  struct Case {
    int index, delta, count, expected;
  };
  // The last two cases rule out a plain remainder: 7 modulo 4 would give 3 and 5 modulo 4 would
  // give 1, but the rule asks for 0 and 3, the ends of the list.
  const Case cases[] = {
      {0, -1, 4, 3},  // first, back: the last
      {3, +1, 4, 0},  // last, forward: the first
      {1, +1, 4, 2},
      {2, -1, 4, 1},
      // An index left past the end by a longer list of the same component.
      {6, +1, 4, 0},
      {6, -1, 4, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frontend::stepIndex(c.index, c.delta, c.count), c.expected)
        << c.index << " " << c.delta << " of " << c.count;
}

TEST(PicturePickers, PickersOfOneComponentShareTheirPosition) {
  scenetest::DataDir dir;
  SceneRun run("TeamSelection", dir.path());
  run.frames(1);
  auto* ms = run.world().findObjectOfType<frontend::matchsetting>();
  ASSERT_TRUE(ms);
  std::vector<pitch::SpritePtr> six;
  for (const char* d : {"symbol:star", "symbol:play", "symbol:home", "symbol:gear", "symbol:coin", "symbol:cart"})
    six.push_back(pitch::makeSprite(pitch::textures::get(d)));
  // Both pickers get the same six pictures, so four steps from 0 stay inside the list and a
  // picture tells which index was used.
  ms->difficultyarray = six;
  ms->oversarray = six;
  ms->index = 0;
  // Three steps on one picker and one on the other add up to 4, which is possible only if both
  // move the same index.
  for (int i = 0; i < 3; ++i) ms->DifficultyNext();
  ms->OversNext();
  EXPECT_EQ(ms->index, 4);
  EXPECT_EQ(ms->Overs->sprite(), six[4]);
  // Stepping back from the first picture must wrap to the last, index 5 of six.
  ms->index = 0;
  ms->OversPrevious();
  EXPECT_EQ(ms->Overs->sprite(), six[5]);
}

TEST(PicturePickers, TheDifficultyPickerChoosesTheMatchDifficulty) {
  scenetest::DataDir dir;
  SceneRun run("TeamSelection", dir.path());
  run.frames(1);
  auto* ms = run.world().findObjectOfType<frontend::matchsetting>();
  ASSERT_TRUE(ms);
  auto* level = run.get<pitch::ui::Text>("Canvas/Settings/Card/Level");
  EXPECT_EQ(ms->index, 1);  // nothing stored reads as the match's default, "Medium"
  EXPECT_EQ(level->text, "Medium");
  ms->DifficultyNext();
  run.frames(1);
  // The setting holds the word shown on the label, not the index.
  EXPECT_EQ(pitch::Settings::getString("LevelOfDifficulty"), "Hard");
  EXPECT_EQ(level->text, "Hard");
  // Hard is the end of the list, so this step wraps round to Easy.
  ms->DifficultyNext();
  run.frames(1);
  EXPECT_EQ(pitch::Settings::getString("LevelOfDifficulty"), "Easy");
}

TEST(OldStyleButtons, FollowTheScreenWidthAndStaySquare) {
  struct Case {
    int w, h;
  };
  for (const Case& c : {Case{1280, 720}, Case{1560, 720}, Case{800, 600}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    scenetest::DataDir dir;
    // Start handlers run as the scene loads, so the screen has its size before the load.
    scenetest::Window window(c.w, c.h);
    SceneRun run("Stadium", dir.path());
    // An old-style square button as content authors it for the 800 x 600 screen.
    pitch::GameObject* button = run.world().createObject("OldButton");
    auto* badge = button->addComponent<pitch::ui::ScreenTexture>();
    badge->setPixelInset({24, 500, 52, 52});
    button->addComponent<frontend::SetSizeResolution>();
    run.frames(1);
    const pitch::Rect r = badge->pixelInset();
    EXPECT_FLOAT_EQ(r.x, 24.0f / 800 * static_cast<float>(c.w));
    EXPECT_FLOAT_EQ(r.y, 500.0f / 600 * static_cast<float>(c.h));
    EXPECT_FLOAT_EQ(r.width, 52.0f / 800 * static_cast<float>(c.w));
    EXPECT_FLOAT_EQ(r.height, r.width);
  }
}

TEST(AgeScreen, TheSliderHintSpeaksToTheDeviceInUse) {
  scenetest::DataDir dir;
  SceneRun run("AgeScreen", dir.path());
  run.frames(1);
  auto* hint = run.get<pitch::ui::Text>("Canvas/Card/Hint");
  ASSERT_TRUE(hint);
  using D = pitch::input::Device;
  struct Case {
    D device;
    const char* shown;
  };
  for (const Case& c : {Case{D::TouchScreen, "Drag to set your age"}, Case{D::Keyboard, "LEFT and RIGHT set your age"},
                        Case{D::Mouse, "Drag to set your age"}, Case{D::Controller, "The d-pad sets your age"}}) {
    pitch::input::noteDevice(c.device);
    run.frames(1);
    EXPECT_EQ(hint->text, c.shown);
  }
}
