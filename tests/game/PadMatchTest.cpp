// The match held with a game controller, on the real match scene: the prompt names the pad's
// button, A kicks off, the left stick steers through the on-screen stick's dead zone, B shoots on
// its release, Start pauses and the pause menu's focus answers the pad, and a pad pulled out
// mid-match pauses it and opens the pause menu.

#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "football/PauseResumeHUD.h"
#include "tests/game/MatchScene.h"

using namespace football;
using matchtest::MatchScene;
using S = CoreGame::InGameState;

namespace {

constexpr int kA = 0, kB = 1, kStart = 6;

void press(MatchScene& m, int button, int frames = 1) {
  pitch::input::pushControllerButton(button, true);
  m.frames(frames);
  pitch::input::pushControllerButton(button, false);
  m.frames(1);
}

void stick(float x, float y) {
  pitch::input::pushControllerAxis(0, x);
  pitch::input::pushControllerAxis(1, -y);  // a controller's stick reads down-positive
}

// The text of a line of the kick-off prompt ("Label" or "Keys"), or "(none)".
std::string prompt(MatchScene& m, const char* line) {
  pitch::GameObject* p = m.world().find("Canvas/KickOff/Prompt");
  pitch::Transform* t = p ? p->transform()->find(line) : nullptr;
  auto* text = t ? t->gameObject()->getComponent<pitch::ui::Text>() : nullptr;
  return text ? text->text : "(none)";
}

PauseResumeHUD* pauseButton(MatchScene& m) {
  return m.world().find("Canvas/HUD/PauseButton")->getComponent<PauseResumeHUD>();
}

}  // namespace

TEST(PadMatch, ThePromptNamesThePadAndAKicksOff) {
  MatchScene m(2);
  ASSERT_TRUE(m.loaded());
  pitch::input::pushControllerAdded(0);
  pitch::input::noteDevice(pitch::input::Device::Controller);
  m.frames(2);
  EXPECT_EQ(pitch::Input::controllerCount(), 1);
  EXPECT_EQ(prompt(m, "Label"), "Press A to kick off");
  EXPECT_EQ(prompt(m, "Keys"), "Left stick to run, A to pass, B to shoot");
  // Back at the keyboard, the prompt speaks of keys again, and of the pad when it is picked up.
  pitch::input::noteDevice(pitch::input::Device::Keyboard);
  m.frames(1);
  EXPECT_EQ(prompt(m, "Label"), "Press Z to kick off");
  pitch::input::noteDevice(pitch::input::Device::Controller);
  m.frames(1);
  EXPECT_EQ(prompt(m, "Label"), "Press A to kick off");
  press(m, 3);  // Y does nothing
  EXPECT_NE(m.core()->GetState(), S::PLAYING);
  press(m, kA);
  EXPECT_EQ(m.core()->GetState(), S::PLAYING);
  EXPECT_FLOAT_EQ(pitch::Time::timeScale(), 1);
}

TEST(PadMatch, TheLeftStickSteersThroughTheDeadZoneAndBShoots) {
  MatchScene m(2);
  ASSERT_TRUE(m.loaded());
  press(m, kA);
  ASSERT_EQ(m.core()->GetState(), S::PLAYING);
  m.seconds(1.5);

  // Inside the on-screen stick's dead zone nothing steers; past it the stick's value, rescaled
  // as the on-screen stick's is.
  const Joystick_Script* onScreen = m.world().findObjectOfType<Joystick_Script>();
  ASSERT_NE(onScreen, nullptr);
  stick(onScreen->deadZone.x * 0.9f, 0);
  m.frames(2);
  EXPECT_EQ(m.ball()->fHorizontal, 0);
  stick(0.55f, 0);
  m.frames(2);
  EXPECT_FLOAT_EQ(m.ball()->fHorizontal, onScreen->shaped({0.55f, 0}).x);
  EXPECT_LT(m.ball()->fHorizontal, 0.55f) << "normalised past the dead zone";

  const pitch::Transform* cam = m.core()->transform();
  const pitch::Vec3 right{cam->right().x, 0, cam->right().z};
  pitch::GameObject* who = m.ball()->inputPlayer.get();
  ASSERT_NE(who, nullptr);
  const pitch::Vec3 before = who->transform()->position();
  stick(1, 0);
  m.seconds(1.2);
  stick(0, 0);
  m.frames(1);
  pitch::Vec3 moved = who->transform()->position() - before;
  moved.y = 0;
  EXPECT_GT(moved.magnitude(), 1) << "the stick did not move him";
  EXPECT_LT(pitch::Vec3::angle(moved, right), 60) << "moved the wrong way";

  // B held is the shoot button held; its release shoots.
  pitch::input::pushControllerButton(kB, true);
  m.frames(3);
  EXPECT_TRUE(m.ball()->bShootButton);
  EXPECT_FALSE(m.ball()->pressiPhoneShootButtonEnded);
  pitch::input::pushControllerButton(kB, false);
  m.frames(1);
  EXPECT_FALSE(m.ball()->bShootButton);
}

TEST(PadMatch, StartPausesAndThePauseMenuAnswersThePad) {
  MatchScene m(3);
  ASSERT_TRUE(m.loaded());
  pitch::input::noteDevice(pitch::input::Device::Controller);
  press(m, kA);
  m.seconds(2);
  press(m, kStart);
  PauseResumeHUD* hud = pauseButton(m);
  ASSERT_TRUE(hud->bPaused);
  EXPECT_NE(m.world().find("Canvas/PauseMenu"), nullptr);
  const pitch::UiSystem* ui = m.world().system<pitch::UiSystem>();
  ASSERT_NE(ui->focused(), nullptr);
  EXPECT_EQ(ui->focused()->gameObject()->name, "Resume") << "the focus starts on the menu's main action";
  EXPECT_TRUE(ui->focusRingShown());

  // A in the menu presses Resume, and leaves the kick-off alone: the match does not run on under it.
  press(m, kA);
  EXPECT_FALSE(hud->bPaused);
  EXPECT_FLOAT_EQ(pitch::Time::timeScale(), 1);

  // B in the menu is its back button (Resume), taken once: Start's own press is not added to it.
  press(m, kStart);
  ASSERT_TRUE(hud->bPaused);
  press(m, kB);
  EXPECT_FALSE(hud->bPaused);
  pitch::input::pushKey("escape", true);
  m.frames(1);
  pitch::input::pushKey("escape", false);
  m.frames(1);
  EXPECT_TRUE(hud->bPaused) << "Escape pauses";
  pitch::input::pushKey("escape", true);
  m.frames(1);
  pitch::input::pushKey("escape", false);
  m.frames(1);
  EXPECT_FALSE(hud->bPaused) << "and Escape leaves the pause menu, once";

  // Down walks to Home.
  press(m, kStart);
  pitch::input::pushControllerButton(12, true);  // the d-pad's down
  m.frames(1);
  pitch::input::pushControllerButton(12, false);
  m.frames(1);
  EXPECT_EQ(ui->focused()->gameObject()->name, "Home");
}

TEST(PadMatch, APadPulledOutMidMatchPausesItAndOpensItsMenu) {
  MatchScene m(4);
  ASSERT_TRUE(m.loaded());
  pitch::input::pushControllerAdded(3);
  press(m, kA);
  m.seconds(3);
  pitch::input::pushControllerButton(kB, true);  // held as the cable goes
  stick(1, 0);
  m.frames(2);
  const double gameTime = m.world().clock().time;
  pitch::input::pushControllerRemoved(3);
  m.frames(2);
  EXPECT_EQ(pitch::Input::controllerCount(), 0);
  EXPECT_TRUE(pauseButton(m)->bPaused);
  EXPECT_NE(m.world().find("Canvas/PauseMenu"), nullptr);
  EXPECT_FALSE(m.ball()->bShootButton) << "the pulled-out pad holds nothing down";
  EXPECT_EQ(m.ball()->fHorizontal, 0);
  m.frames(60);
  EXPECT_NEAR(m.world().clock().time, gameTime, 0.1) << "the match waits";
  // Plugged in again and pulled out while paused: the menu stays.
  pitch::input::pushControllerAdded(3);
  m.frames(1);
  pitch::input::pushControllerRemoved(3);
  m.frames(2);
  EXPECT_TRUE(pauseButton(m)->bPaused);
}
