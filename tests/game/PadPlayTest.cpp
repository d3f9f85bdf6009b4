// The other games held with a game controller, on their real scenes: an innings batted with the
// shoulder buttons and the d-pad, a shoot-out kick shot by a flick of the right stick (its angle
// aims, its speed powers; only a flick up from rest shoots), the keeper slid by the left stick on
// the computer's kicks, and the drill's camera zoomed by the right stick; each hint names the pad.

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "kit/my_camera_follow.h"
#include "minigames/Second_cam.h"
#include "minigames/ShootoutHint.h"
#include "minigames/SimpleMatchLogic.h"
#include "minigames/penalty/KeeperMover.h"
#include "minigames/penalty/ShotController.h"
#include "tests/game/CricketScene.h"
#include "tests/game/SceneRun.h"
#include "tests/game/ShootoutScene.h"

using crickettest::CricketScene;
using shootouttest::ShootoutScene;
using ST = cricket::Pitch::StrikeType;
using HT = cricket::HitData::HitType;

namespace {

constexpr int kA = 0, kLB = 9, kRB = 10, kDpadRight = 14;
constexpr int kRightX = 2, kRightY = 3, kLeftX = 0;

// The middle of the first stretch of times after the release that give `type`.
double windowMiddle(CricketScene& s, ST side, HT type) {
  const cricket::Pitch* p = s.gm()->currentPitch();
  double first = -1, last = -1;
  for (double t = 0; t < 1.5; t += 0.002) {
    const bool in = p->hitAt(side, static_cast<float>(t)) == type;
    if (in && first < 0) first = t;
    if (in) last = t;
    if (!in && first >= 0) break;
  }
  EXPECT_GE(first, 0) << "no window for that hit";
  return (first + last) / 2;
}

template <class Scene>
void pressButton(Scene& s, int button) {
  pitch::input::pushControllerButton(button, true);
  s.frames(1);
  pitch::input::pushControllerButton(button, false);
  s.frames(1);
}

// One delivery: A to go on past the card, then `button` pressed so that the bat meets the ball at
// the middle of the window for `aim`.
void batByPad(CricketScene& s, int button, ST side, HT aim) {
  ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().batOrderDisplayControl); }));
  s.seconds(0.25);
  pressButton(s, kA);
  ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().gameplayDisplayControl); }, 2));
  ASSERT_TRUE(s.toRelease());
  const double pushAt = s.gm()->currentPitch()->pitchStartTime + windowMiddle(s, side, aim) - s.swingLead(side);
  while (s.now() + 1e-9 < pushAt) s.frames(1);
  pressButton(s, button);
  s.toEndOfDelivery();
}

}  // namespace

TEST(PadPlay, AnInningsBattedByTheShoulderButtonsAndTheDpad) {
  CricketScene s(6);
  ASSERT_TRUE(s.loaded());
  pitch::input::noteDevice(pitch::input::Device::Controller);
  s.onlyDelivery("Good length");
  s.chooseBatting(0);
  s.chooseFielding(1);
  s.pressPlay();
  ASSERT_TRUE(s.gm()->inningsRunning());
  ASSERT_TRUE(s.ui().gameplayDisplayControl);
  pitch::Transform* hint = s.ui().gameplayDisplayControl->transform()->findDeep("Hint");
  ASSERT_NE(hint, nullptr);
  batByPad(s, kRB, ST::Right, HT::sixRightFront);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(s.gm()->currentRuns(), 6);
  batByPad(s, kLB, ST::Left, HT::twoLeftFielder);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(s.gm()->currentRuns(), 8);
  batByPad(s, kDpadRight, ST::Right, HT::fourRightWall);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(s.gm()->currentRuns(), 12);
  EXPECT_EQ(hint->gameObject()->getComponent<pitch::TextMesh>()->text, "or LB and RB");
}

namespace {

minigames::penalty::ShotController* shots() { return minigames::penalty::ShotController::current(); }

// The right stick thrown to (x, y) (y up) over `frames` frames from rest, held until the ball is
// struck, then let go.
void flick(ShootoutScene& s, float x, float y, int frames) {
  for (int i = 1; i <= frames; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(frames);
    pitch::input::pushControllerAxis(kRightX, x * f);
    pitch::input::pushControllerAxis(kRightY, -y * f);  // a controller's stick reads down-positive
    s.frames(1);
  }
  for (int i = 0; i < 240 && shots()->phase() != minigames::penalty::ShotController::Phase::Struck; ++i) s.frames(1);
  pitch::input::pushControllerAxis(kRightX, 0);
  pitch::input::pushControllerAxis(kRightY, 0);
  s.frames(1);
}

// Where the struck shot is aimed across the goal, to the kicker's right.
float aimedRight() {
  return pitch::Vec3::dot(shots()->lastShot().target - shots()->goalPoint(), shots()->kickerRight());
}

}  // namespace

TEST(PadPlay, AFlickOfTheRightStickShootsAimedAndPoweredByIt) {
  struct Case {
    const char* what;
    float x, y;
    int frames;
  };
  const Case cases[] = {{"a quick flick up", 0, 1, 2},
                        {"a slow push up", 0, 1, 24},
                        {"a flick up and right", 0.6f, 0.8f, 2},
                        {"a flick up and left", -0.6f, 0.8f, 2}};
  float speed[4] = {}, right[4] = {};
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    ShootoutScene s(3);
    ASSERT_TRUE(s.loaded());
    ASSERT_NE(shots(), nullptr);
    s.frames(5);
    flick(s, c.x, c.y, c.frames);
    ASSERT_EQ(shots()->shotCount(), 1);
    speed[i] = shots()->lastShot().speed;
    right[i] = aimedRight();
  }
  EXPECT_GT(speed[0], speed[1] + 5) << "a quick flick is harder than a slow push";
  EXPECT_NEAR(right[0], 0, 0.5f) << "straight up aims at the middle";
  EXPECT_GT(right[2], 1) << "up and right aims right";
  EXPECT_LT(right[3], -1) << "up and left aims left";
}

TEST(PadPlay, OnlyAFlickUpFromRestShootsAndTheHintNamesTheStick) {
  ShootoutScene s(3);
  ASSERT_TRUE(s.loaded());
  pitch::input::noteDevice(pitch::input::Device::Controller);
  s.frames(5);
  pitch::GameObject* hint = s.world().findObjectOfType<minigames::ShootoutHint>()->gameObject();
  EXPECT_EQ(hint->getComponent<pitch::ui::Text>()->text, "Your kick: flick Right stick up");
  // Down first, then straight over to up without passing rest: no shot; nor a flick sideways.
  pitch::input::pushControllerAxis(kRightY, 1);
  s.frames(3);
  pitch::input::pushControllerAxis(kRightY, -1);
  s.frames(30);
  EXPECT_EQ(shots()->shotCount(), 0);
  pitch::input::pushControllerAxis(kRightY, 0);
  s.frames(2);
  pitch::input::pushControllerAxis(kRightX, 1);
  s.frames(30);
  pitch::input::pushControllerAxis(kRightX, 0);
  s.frames(2);
  EXPECT_EQ(shots()->shotCount(), 0);
  flick(s, 0, 1, 3);
  EXPECT_EQ(shots()->shotCount(), 1);
}

TEST(PadPlay, TheLeftStickSlidesTheKeeperOnTheComputersKicks) {
  ShootoutScene s(2);
  ASSERT_TRUE(s.loaded());
  pitch::input::noteDevice(pitch::input::Device::Controller);
  s.logic()->EventShootFinish(true, minigames::penalty::Area::TopLeft);
  s.seconds(2.1);
  auto* mover = minigames::penalty::KeeperMover::current();
  ASSERT_NE(mover, nullptr);
  ASSERT_FALSE(mover->computerControl);
  EXPECT_EQ(s.world().findObjectOfType<minigames::ShootoutHint>()->getComponent<pitch::ui::Text>()->text,
            "Your save: Left stick moves the keeper");
  // The stick and the arrow of the same side move him the same way; half a throw, slower.
  auto slide = [&](auto push, auto release) {
    const float before = mover->wanted();
    push();
    s.seconds(0.3);
    release();
    s.frames(1);
    return mover->wanted() - before;
  };
  const float byStick =
      slide([] { pitch::input::pushControllerAxis(kLeftX, 1); }, [] { pitch::input::pushControllerAxis(kLeftX, 0); });
  const float byKey = slide([] { pitch::input::pushKey("left", true); }, [] { pitch::input::pushKey("left", false); });
  const float byHalf = slide([] { pitch::input::pushControllerAxis(kLeftX, 0.5f); },
                             [] { pitch::input::pushControllerAxis(kLeftX, 0); });
  EXPECT_GT(std::fabs(byStick), 0.3f);
  EXPECT_LT(byStick * byKey, 0) << "right on the stick, then the left arrow: back the other way";
  EXPECT_GT(byHalf * byStick, 0);
  EXPECT_LT(std::fabs(byHalf), std::fabs(byStick));
}

TEST(PadPlay, TheRightStickZoomsTheDrillsCamera) {
  scenetest::DataDir dir;
  scenetest::SceneRun run("6.SimpleSoundLogic", dir.path(), 4);
  ASSERT_TRUE(run.loaded());
  pitch::input::noteDevice(pitch::input::Device::Controller);
  run.frames(200);  // the hint shows after a while
  EXPECT_EQ(run.get<pitch::ui::Text>("Canvas/Hint/Label")->text, "Right stick up and down zooms the camera");
  const float height = kit::my_camera_follow::YCamera;
  pitch::input::pushControllerAxis(kRightY, -1);  // up: in
  run.frames(10);
  const float lowered = kit::my_camera_follow::YCamera;
  EXPECT_LT(lowered, height);
  pitch::input::pushControllerAxis(kRightY, 1);
  run.frames(5);
  EXPECT_GT(kit::my_camera_follow::YCamera, lowered);
  pitch::input::pushControllerAxis(kRightY, 0);
}
