// The left-handed layout: its switch on the match settings keeps the choice; in the match the
// stick moves to the right half (and answers only touches there) and pass and shoot to the left,
// at 16:9 and 19.5:9, also when the switch changes mid-match; the cricket's swing keys change
// corners, the side each swings to staying as it was.

#include <string>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/services/Settings.h"
#include "engine/ui/Text.h"
#include "kit/Handedness.h"
#include "tests/game/CricketScene.h"
#include "tests/game/MatchScene.h"
#include "tests/game/SceneRun.h"

using matchtest::MatchScene;

namespace {

pitch::Vec2 centre(MatchScene& m, const char* path) {
  pitch::GameObject* go = m.world().find(path);
  return go ? go->getComponent<pitch::ui::ScreenTexture>()->screenRect().center() : pitch::Vec2{-1, -1};
}

}  // namespace

TEST(LeftHanded, TheSwitchOnTheMatchSettingsKeepsTheChoice) {
  scenetest::DataDir dir;
  {
    scenetest::SceneRun run("TeamSelection", dir.path(), 2);
    ASSERT_TRUE(run.loaded());
    run.frames(2);
    ASSERT_TRUE(run.tap("Canvas/SettingsButton"));
    run.seconds(0.5);
    auto* label = run.get<pitch::ui::Text>("Canvas/Settings/Card/LeftHanded/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Left-handed: OFF");
    ASSERT_TRUE(run.tap("Canvas/Settings/Card/LeftHanded"));
    EXPECT_EQ(label->text, "Left-handed: ON");
    EXPECT_EQ(pitch::Settings::getInt("LeftHanded"), 1);
    pitch::Settings::flush();
  }
  // The next start finds it on, and a press turns it off again.
  scenetest::SceneRun again("TeamSelection", dir.path(), 2, false, true);
  ASSERT_TRUE(again.loaded());
  EXPECT_TRUE(kit::leftHanded());
  again.frames(2);
  ASSERT_TRUE(again.tap("Canvas/SettingsButton"));
  again.seconds(0.5);
  EXPECT_EQ(again.get<pitch::ui::Text>("Canvas/Settings/Card/LeftHanded/Label")->text, "Left-handed: ON");
  ASSERT_TRUE(again.tap("Canvas/Settings/Card/LeftHanded"));
  EXPECT_FALSE(kit::leftHanded());
}

TEST(LeftHanded, TheMatchControlsChangeSidesAndTheStickItsHalf) {
  for (const int width : {1280, 1560}) {
    SCOPED_TRACE(width);
    MatchScene m(3);
    ASSERT_TRUE(m.loaded());
    pitch::Screen::setSize(width, 720);
    m.frames(1);
    const float w = static_cast<float>(width);
    const pitch::Vec2 stick = centre(m, "DualJoysticks/Joystick"), pass = centre(m, "DualJoysticks/PassButton"),
                      shoot = centre(m, "DualJoysticks/ShootButton");
    ASSERT_LT(stick.x, w / 2);
    ASSERT_GT(pass.x, w / 2);

    kit::setLeftHanded(true);  // mid-match, as the switch would
    m.frames(1);
    const pitch::Vec2 stickL = centre(m, "DualJoysticks/Joystick"), passL = centre(m, "DualJoysticks/PassButton"),
                      shootL = centre(m, "DualJoysticks/ShootButton");
    // Each where its mirror image across the middle was, at the same height.
    EXPECT_NEAR(stickL.x, w - stick.x, 1.0f);
    EXPECT_NEAR(passL.x, w - pass.x, 1.0f);
    EXPECT_NEAR(shootL.x, w - shoot.x, 1.0f);
    EXPECT_EQ(stickL.y, stick.y);
    EXPECT_EQ(passL.y, pass.y);

    // The stick answers a finger on its own half only: a drag from its knob works, the same drag
    // mirrored onto the left half does not move it.
    auto* joystick = m.world().findObjectOfType<football::Joystick_Script>();
    ASSERT_NE(joystick, nullptr);
    pitch::input::pushTouchDown(4, {w - stickL.x, stickL.y});
    m.frames(1);
    pitch::input::pushTouchMove(4, {w - stickL.x + 60, stickL.y});
    m.frames(1);
    EXPECT_EQ(joystick->position.x, 0) << "the left half is the buttons' now";
    pitch::input::pushTouchUp(4, {w - stickL.x + 60, stickL.y});
    m.frames(1);
    pitch::input::pushTouchDown(5, stickL);
    m.frames(1);
    pitch::input::pushTouchMove(5, stickL + pitch::Vec2{60, 0});
    m.frames(1);
    EXPECT_GT(joystick->position.x, 0.3f);
    pitch::input::pushTouchUp(5, stickL + pitch::Vec2{60, 0});
    m.frames(1);
    // The pass button on the left kicks off.
    m.tap(6, passL);
    EXPECT_EQ(m.core()->GetState(), football::CoreGame::InGameState::PLAYING);
  }
}

TEST(LeftHanded, TheCricketSwingKeysChangeCorners) {
  crickettest::CricketScene s(4);
  ASSERT_TRUE(s.loaded());
  ASSERT_TRUE(s.ui().gameplayDisplayControl);
  pitch::Transform* controls = s.ui().gameplayDisplayControl->transform();
  controls->gameObject()->setActive(true);  // as for a delivery
  s.frames(2);
  pitch::Transform* l = controls->findDeep("SwingLeft");
  pitch::Transform* r = controls->findDeep("SwingRight");
  pitch::Transform* c = controls->findDeep("Controls Camera");
  ASSERT_TRUE(l && r && c);
  pitch::GameObject *left = l->gameObject(), *right = r->gameObject();
  const pitch::Camera* cam = c->gameObject()->getComponent<pitch::Camera>();
  ASSERT_NE(cam, nullptr);
  auto across = [&](pitch::GameObject* go) { return cam->worldToScreenPoint(go->transform()->position()).x; };
  const float leftAt = across(left), rightAt = across(right);
  EXPECT_LT(leftAt, rightAt);
  kit::setLeftHanded(true);
  s.frames(1);
  EXPECT_NEAR(across(left), rightAt, 1.0f);
  EXPECT_NEAR(across(right), leftAt, 1.0f);
}
