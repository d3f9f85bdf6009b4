// The whole way from the age screen to a kicked-off match without a pointer, on the real scenes:
// by the keyboard alone and by a game controller alone. Every screen's focus starts on its main
// action, the arrows (or the d-pad) walk to the nearest button, Enter (or A) presses it, the age
// slider moves with left and right, and Escape (or B) is the screen's way back.

#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "football/CoreGame.h"
#include "tests/game/SceneRun.h"

namespace {

// One device's keys for the walk.
struct Hands {
  const char* name;
  pitch::input::Device device;
  void (*push)(int what, bool down);  // what: 0 right, 1 left, 2 up, 3 down, 4 press, 5 back, 6 kick off
};

void keyboard(int what, bool down) {
  static const char* keys[] = {"right", "left", "up", "down", "return", "escape", "z"};
  pitch::input::pushKey(keys[what], down);
}
void pad(int what, bool down) {
  static const int buttons[] = {14, 13, 11, 12, 0, 1, 0};  // d-pad, A, B, A
  pitch::input::pushControllerButton(buttons[what], down);
}

enum { kRight, kLeft, kUp, kDown, kPress, kBack, kKickOff };

class Walk {
 public:
  Walk(scenetest::SceneRun& run, const Hands& hands) : run_(run), hands_(hands) {}
  void press(int what) {
    hands_.push(what, true);
    run_.frames(1);
    hands_.push(what, false);
    run_.frames(1);
  }
  std::string focused() {
    const pitch::UiSystem* ui = run_.world().system<pitch::UiSystem>();
    const pitch::ui::Selectable* s = ui ? ui->focused() : nullptr;
    return s ? s->gameObject()->name : "(none)";
  }
  // Frames until the scene is `name` and its focus has settled on something.
  bool arrive(const std::string& name, double limit = 15) {
    if (!run_.runUntilScene(name, limit)) return false;
    run_.seconds(0.6);  // pages come in with a short transition
    return true;
  }
  void wait(double s) { run_.seconds(s); }
  // Frames until a button has the focus (a page may still be coming in, or loading over it).
  bool untilFocused(double limit) {
    for (double t = 0; t < limit && focused() == "(none)"; t += 0.1) run_.seconds(0.1);
    return focused() != "(none)";
  }

 private:
  scenetest::SceneRun& run_;
  Hands hands_;
};

}  // namespace

TEST(MenusWithoutPointer, FromTheAgeScreenToAKickedOffMatch) {
  const Hands all[] = {{"keyboard", pitch::input::Device::Keyboard, keyboard},
                       {"pad", pitch::input::Device::Controller, pad}};
  for (const Hands& hands : all) {
    SCOPED_TRACE(hands.name);
    scenetest::DataDir dir;
    scenetest::SceneRun run("AgeScreen", dir.path(), 5);
    ASSERT_TRUE(run.loaded());
    pitch::input::noteDevice(hands.device);
    Walk w(run, hands);
    run.frames(2);
    const pitch::UiSystem* ui = run.world().system<pitch::UiSystem>();
    EXPECT_TRUE(ui->focusRingShown());

    // The age screen: Continue cannot be pressed at 8, so the focus starts on the slider, which
    // left and right move; the screen has no way back.
    auto* slider = run.get<pitch::ui::Slider>("Canvas/Card/AgeSlider");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(w.focused(), "AgeSlider");
    w.press(kBack);
    EXPECT_EQ(run.scene(), "AgeScreen");
    for (int i = 0; i < 3; ++i) w.press(kRight);
    w.press(kLeft);
    EXPECT_EQ(slider->value, 10);
    w.press(kDown);
    EXPECT_EQ(w.focused(), "Continue");
    w.press(kPress);
    ASSERT_TRUE(w.arrive("MainMenu"));

    // The menu: the how-to-play card first (its way back closes it), then the home screen's Play,
    // the buttons under it one by one, a page and back from it.
    ASSERT_TRUE(w.untilFocused(6));
    EXPECT_EQ(w.focused(), "GotIt");
    w.press(kBack);
    EXPECT_EQ(w.focused(), "Play");
    const char* column[] = {"Live", "Teams", "Winners"};
    for (const char* below : column) {
      w.press(kDown);
      EXPECT_EQ(w.focused(), below);
    }
    for (int i = 0; i < 3; ++i) w.press(kUp);
    EXPECT_EQ(w.focused(), "Play");
    w.press(kPress);
    ASSERT_TRUE(w.untilFocused(1));
    EXPECT_EQ(w.focused(), "Football");
    w.press(kBack);
    EXPECT_EQ(w.focused(), "Play");
    w.press(kPress);
    w.wait(0.5);
    w.press(kPress);  // football
    w.wait(0.5);
    EXPECT_EQ(w.focused(), "Confirm");
    w.press(kPress);
    w.wait(0.5);
    EXPECT_EQ(w.focused(), "Friendly");
    w.press(kPress);

    // The team choice, then the match, kicked off.
    ASSERT_TRUE(w.arrive("TeamSelection"));
    ASSERT_TRUE(w.untilFocused(3));
    EXPECT_EQ(w.focused(), "PlayFriendly");
    w.press(kPress);
    ASSERT_TRUE(w.arrive("matchstart", 30));
    auto* game = run.world().findObjectOfType<football::CoreGame>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(w.focused(), "(none)") << "play has no focus: the keys steer";
    w.wait(0.5);
    w.press(kKickOff);
    EXPECT_EQ(game->GetState(), football::CoreGame::InGameState::PLAYING);
    EXPECT_FLOAT_EQ(pitch::Time::timeScale(), 1);
  }
}
