// What the player sees of the shoot-out: on every computer kick the keeper's camera shows the
// kicker and the ball with nothing in between (over the wall on turns 2 and 4, which stays up)
// and draws no net over them; the result panel says what a win paid and, once, what the computer
// level is.

#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/services/Settings.h"
#include "engine/ui/RectTransform.h"
#include "minigames/My_ballkick.h"
#include "minigames/ShootoutHint.h"
#include "minigames/penalty/FreeKickWall.h"
#include "tests/game/ShootoutScene.h"

using minigames::SimpleMatchLogic;
using shootouttest::ShootoutScene;

namespace {

// On the screen of `cam` and in front of it.
bool inView(const pitch::Camera& cam, pitch::Vec3 p) {
  const pitch::Vec3 v = cam.worldToViewportPoint(p);
  return v.z > 0 && v.x > 0.02f && v.x < 0.98f && v.y > 0.02f && v.y < 0.98f;
}

// Whether a defender of the wall stands on the line from the camera to `p`.
bool wallHides(const pitch::Camera& cam, pitch::Vec3 p) {
  const pitch::Vec3 from = cam.transform()->position();
  const pitch::Vec3 to = p - from;
  std::vector<pitch::RaycastHit> hits;
  pitch::Physics::raycastAll(from, to.normalized(), hits, to.magnitude() - 0.05f);
  for (const pitch::RaycastHit& h : hits)
    if (h.collider && h.collider->gameObject()->compareTag("Wall")) return true;
  return false;
}

}  // namespace

TEST(ShootoutView, TheKeepersCameraSeesTheKickerAndTheBallOnEveryComputerKick) {
  for (int turn = 1; turn <= 5; ++turn) {
    SCOPED_TRACE(testing::Message() << "turn " << turn);
    ShootoutScene s(40 + static_cast<uint64_t>(turn));
    ASSERT_TRUE(s.loaded());
    SimpleMatchLogic::_count = 2 * turn - 1;  // the player has just kicked
    s.logic()->NextTurn();
    s.frames(3);
    const pitch::Camera* cam = pitch::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject()->name, "Back Camera");
    const bool wall = turn == 2 || turn == 4;
    EXPECT_EQ(minigames::penalty::FreeKickWall::current()->isOn(), wall) << "the wall stays on those kicks";
    pitch::GameObject* kicker = s.world().find("KickerRig/AI_shot");
    ASSERT_TRUE(kicker);
    const auto* shots = minigames::penalty::ShotController::current();
    const pitch::Vec3 ball{shots->ballX(), shots->ballRadius(), shots->ballZ()};
    const pitch::Vec3 chest = kicker->transform()->position() + pitch::Vec3{0, 1.3f, 0};
    for (const pitch::Vec3 p : {ball, chest}) {
      EXPECT_TRUE(inView(*cam, p)) << p.x << " " << p.y << " " << p.z;
      EXPECT_FALSE(wallHides(*cam, p)) << p.x << " " << p.y << " " << p.z;
    }
    // The net is drawn for the kicker's camera, not for the keeper's.
    pitch::GameObject* net = s.world().find("Goal/Net Back Panel");
    ASSERT_TRUE(net);
    EXPECT_EQ(cam->cullingMask & (1 << net->layer()), 0);
  }
}

TEST(ShootoutView, TheResultPanelSaysWhatAWinPaidAndExplainsTheComputerLevelOnce) {
  ShootoutScene s;
  ASSERT_TRUE(s.loaded());
  SimpleMatchLogic::MyGoal = 4;
  SimpleMatchLogic::AiGoal = 2;
  SimpleMatchLogic::_count = 10;
  s.logic()->NextTurn();
  s.frames(1);
  pitch::GameObject* reward = s.world().find("Canvas/PanelResult/Reward");
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->getComponent<pitch::ui::Text>()->text, "+250 coins");
  EXPECT_TRUE(s.world().find("Canvas/PanelResult/LevelNote")) << "the first result explains the computer level";

  // A lost shoot-out on the same device: nothing paid, and the level was explained already.
  s.logic()->OnClick_RestartGame();
  s.frames(2);
  SimpleMatchLogic::MyGoal = 1;
  SimpleMatchLogic::AiGoal = 3;
  SimpleMatchLogic::_count = 10;
  s.logic()->NextTurn();
  s.frames(1);
  EXPECT_TRUE(s.logic()->panelResult->activeSelf());
  EXPECT_FALSE(s.world().find("Canvas/PanelResult/Reward"));
  EXPECT_FALSE(s.world().find("Canvas/PanelResult/LevelNote"));
  EXPECT_EQ(ShootoutScene::text(s.logic()->textResult), "You Lose");
}

TEST(ShootoutView, TheResultPanelLeavesTheFinalScoreInSightAtEveryShape) {
  const std::pair<int, int> sizes[] = {{1280, 720}, {1560, 720}, {2532, 1170}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    scenetest::Window window(w, h);
    ShootoutScene s;
    ASSERT_TRUE(s.loaded());
    SimpleMatchLogic::MyGoal = 3;
    SimpleMatchLogic::AiGoal = 2;
    SimpleMatchLogic::_count = 10;
    s.logic()->NextTurn();
    s.frames(1);
    auto* score = s.world().find("Canvas/Score")->getComponent<pitch::ui::RectTransform>();
    auto* panel = s.world().find("Canvas/PanelResult")->getComponent<pitch::ui::RectTransform>();
    ASSERT_TRUE(score && panel);
    const pitch::Rect a = score->screenRect(), b = panel->screenRect();
    EXPECT_TRUE(a.y >= b.yMax() || b.y >= a.yMax()) << "the panel covers the score it announces";
    EXPECT_GE(b.y, 0.0f);
  }
}

TEST(ShootoutView, TheHintSpeaksOnlyWhileThereIsSomethingToDo) {
  ShootoutScene s(9);
  ASSERT_TRUE(s.loaded());
  s.frames(2);
  auto* hint = s.world().findObjectOfType<minigames::ShootoutHint>();
  ASSERT_NE(hint, nullptr);
  const pitch::ui::Text* line = hint->getComponent<pitch::ui::Text>();
  EXPECT_EQ(line->text, "Your kick: swipe up from the ball");
  // The swipe is made: until the computer's turn there is nothing to do.
  minigames::My_ballkick::kick = true;
  s.frames(1);
  EXPECT_EQ(line->text, "");
  EXPECT_FALSE(hint->backing->activeSelf());
  s.logic()->EventShootFinish(true, minigames::penalty::Area::TopLeft);
  s.frames(1);
  EXPECT_EQ(line->text, "");
  s.seconds(2.1);
  EXPECT_NE(line->text, "") << "the computer's kick: keep goal";
  EXPECT_TRUE(hint->backing->activeSelf());
  // The computer's kick is decided: nothing to do until the reload.
  s.logic()->EventShootFinish(false, minigames::penalty::Area::TopLeft);
  s.frames(1);
  EXPECT_EQ(line->text, "");
}
