// The shot-and-goalkeeper kit on a small pitch built in code: a goal with posts and a net, a ball
// on the spot, a camera behind it and (where a case needs one) a keeper, on real Bullet physics.
// Swipes go through the real input path.

#include <gtest/gtest.h>

#include <cmath>

#include "art/FigureBuilder.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "minigames/penalty/PenaltyKit.h"

using namespace minigames::penalty;
using pitch::GameObject;
using pitch::Vec2;
using pitch::Vec3;

namespace {

// Plays kicks in a small world of its own and checks what the kicker, the judge and the keeper
// make of them. KitPitch builds the goal and ball and gives the ball to the kicker; a test then
// shoots by swipe, or by plan() and strike(), and steps frames until the judge decides or the time
// runs out. The world advances only through frames(), so a helper that pushes input steps it too.
class KitPitch {
 public:
  KitPitch() {
    // Input, screen size, random seed and time scale are shared by the whole process, so they are
    // set before the world is built and a test does not depend on the one before it.
    pitch::resetProcessState();
    pitch::log::setEcho(false);
    pitch::random::seed(5);
    pitch::input::resetAll();
    pitch::Screen::setSize(1280, 720);
    pitch::Time::setTimeScale(1);
    w.addSystem(&input);
    w.addSystem(&physics);
    w.addSystem(&animation);

    GameObject* ground = w.createObject("Ground");
    auto* g = ground->addComponent<pitch::BoxCollider>();
    g->setSize({60, 1, 60});
    // Half the box's height below zero, so its top face is the ground at y = 0.
    g->setCenter({0, -0.5f, -10});
    g->setBounciness(0.45f);

    goal = w.createObject("Goal");
    // The half turn also flips the local x and z of the parts below: the net at local z -1.6
    // stands at world +1.6, behind the line for a ball coming from z -11, and the post at local x
    // -3.72 stands at world +3.72.
    goal->transform()->setRotation(pitch::Quat::euler(0, 180, 0));  // forward toward the pitch, -z
    judge = goal->addComponent<GoalJudge>();
    box("Left Post", {-3.72f, 1.25f, 0}, {0.12f, 2.5f, 0.12f}, "Woodwork", 0.5f);
    box("Right Post", {3.72f, 1.25f, 0}, {0.12f, 2.5f, 0.12f}, "Woodwork", 0.5f);
    // Bar and posts are 0.12 thick, so the opening is 7.32 wide (3.66 to either side) and 2.44
    // high.
    box("Crossbar", {0, 2.5f, 0}, {7.56f, 0.12f, 0.12f}, "Woodwork", 0.5f);
    box("Net Back", {0, 1.22f, -1.6f}, {7.44f, 2.44f, 0.1f}, "Untagged", 0.05f);

    GameObject* b = w.createObject("Ball");
    b->tag = "Ball";
    // The height equals the radius, so the ball starts resting on the ground, 11 from the goal
    // line at z = 0.
    b->transform()->setPosition({0, 0.11f, -11});
    b->addComponent<pitch::SphereCollider>()->setRadius(0.11f);
    ball = b->addComponent<pitch::Rigidbody>();
    ball->setMass(0.45f);
    ball->setDrag(0.05f);
    ball->setAngularDrag(0.4f);
    b->addComponent<ShotBall>();

    GameObject* cam = w.createObject("Camera");
    cam->tag = "MainCamera";
    cam->transform()->setPosition({0.6f, 2.1f, -17.2f});
    cam->transform()->lookAt(Vec3{0, 0.9f, 0});
    cam->addComponent<pitch::Camera>()->fieldOfView = 50;

    GameObject* sc = w.createObject("ShotController");
    kicker = sc->addComponent<ComputerKicker>();
    kicker->ball = ball;
    kicker->kickerName = "";  // no kicker model: the ball goes when the finger lifts
    frames(2);
  }
  // Runs even when an ASSERT leaves a test early, so no held finger or paused clock reaches the
  // next test.
  ~KitPitch() {
    pitch::input::resetAll();
    pitch::Time::setTimeScale(1);
  }

  void box(const char* name, Vec3 at, Vec3 size, const char* tag, float bounce) {
    GameObject* go = w.createObject(name, goal->transform());
    go->tag = tag;
    go->transform()->setLocalPosition(Vec3{at.x, at.y, at.z});
    auto* c = go->addComponent<pitch::BoxCollider>();
    c->setSize(size);
    c->setBounciness(bounce);
  }

  // A keeper standing on its line at `x`, level 0; it may move only when `moves`.
  PenaltyKeeper* keeper(float x, bool moves) {
    GameObject* k = w.createObject("Keeper");
    // Turned to face the ball and 0.35 in front of the line.
    k->transform()->setPositionAndRotation({x, 0, -0.35f}, pitch::Quat::euler(0, 180, 0));
    k->addComponent<art::FigureBuilder>()->height = 1.88f;
    k->addComponent<KeeperRootMotion>()->shouldMove = moves;
    PenaltyKeeper* pk = k->addComponent<PenaltyKeeper>();
    frames(1);
    return pk;
  }

  void frames(int n) {
    // A fixed step makes frame counts into times: 30 frames are half a second at time scale 1.
    for (int i = 0; i < n; ++i) w.frame(1.0 / 60.0);
  }
  // Frames until the judge decides, at most `seconds` of game time.
  void untilDecided(float seconds = 8) {
    // Running out of time is not a failure here (8 seconds are 480 frames), so callers check the
    // outcome themselves.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !judge->decided(); ++i) frames(1);
  }

  // A finger that goes down at `from` and moves to `to` over `steps` frames, then lifts.
  void swipe(Vec2 from, Vec2 to, int steps) {
    // The same finger id goes through down, moves and lift, which makes them one swipe.
    pitch::input::pushTouchDown(3, from);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
      // Even steps, the last landing exactly on `to`; with 4 steps the finger is at 1/4, 2/4, 3/4
      // and 4/4 of the way. Fewer steps make a faster swipe.
      pitch::input::pushTouchMove(3, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      frames(1);
    }
    pitch::input::pushTouchUp(3, to);
    frames(2);
  }
  Vec2 ballOnScreen() {
    const Vec3 s = pitch::Camera::main()->worldToScreenPoint(ball->position());
    return {s.x, s.y};
  }

  pitch::World w;
  pitch::InputSystem input;
  pitch::PhysicsWorld physics;
  pitch::AnimationSystem animation;
  GameObject* goal = nullptr;
  GoalJudge* judge = nullptr;
  pitch::Rigidbody* ball = nullptr;
  ComputerKicker* kicker = nullptr;
};

}  // namespace

TEST(PenaltyKit, OnlyAnUpwardSwipeOfElevenPixelsShoots) {
  struct Case {
    const char* what;
    Vec2 move;
    bool shoots;
  };
  // Ten and eleven pixels pin the threshold from both sides; the long downward and sideways moves
  // show that length alone is not enough.
  for (const Case& c :
       {Case{"ten pixels up", {0, 10}, false}, Case{"downward", {0, -120}, false}, Case{"sideways", {120, 0}, false},
        Case{"eleven pixels up", {0, 11}, true}, Case{"a long swipe up", {20, 260}, true}}) {
    SCOPED_TRACE(c.what);
    KitPitch p;
    const Vec2 from = p.ballOnScreen() - Vec2{0, 30};
    p.swipe(from, from + c.move, 6);
    EXPECT_EQ(p.kicker->shotCount(), c.shoots ? 1 : 0);
    // The count shows the swipe was taken as a shot, the speed that the ball really left.
    EXPECT_EQ(p.ball->velocity().magnitude() > 1, c.shoots);
  }
}

TEST(PenaltyKit, StraightHardSwipeAtTheMiddleScoresPastAStillKeeper) {
  KitPitch p;
  // Stands well to one side and may not move, so the middle stays open.
  p.keeper(2.2f, false);
  // Straight at the middle of the goal mouth, half-way up: find that on the screen, fast.
  const Vec3 target{0, 1.2f, 0};
  const Vec3 s = pitch::Camera::main()->worldToScreenPoint(target);
  const Vec2 b = p.ballOnScreen();
  // Divided by the kicker's gain so that the swipe, once scaled up by it, spans the screen
  // distance from ball to target: with a gain of 2, a target 200 pixels away needs a swipe of 100.
  const Vec2 swipe = (Vec2{s.x, s.y} - b) / p.kicker->reachGain;
  p.swipe(b - Vec2{0, 30}, b - Vec2{0, 30} + swipe, 4);
  ASSERT_EQ(p.kicker->shotCount(), 1);
  const Shot& shot = p.kicker->lastShot();
  EXPECT_NEAR(shot.target.x, 0, 0.25f);
  EXPECT_NEAR(shot.target.y, 1.2f, 0.25f);
  EXPECT_GT(shot.speed, 25);
  EXPECT_NEAR(shot.curve.magnitude(), 0, 1e-3f);
  p.untilDecided();
  EXPECT_EQ(p.judge->outcome(), Outcome::Goal);
  EXPECT_EQ(p.judge->area(), Area::BottomCenter);
}

TEST(PenaltyKit, FlightModelPredictsWhereBulletTakesTheBall) {
  struct Case {
    Vec3 target;
    float speed, sideways;
  };
  for (const Case& c : {Case{{-2.5f, 1.8f, 0}, 22, 0}, Case{{2.8f, 0.6f, 0}, 27, -9}, Case{{0.5f, 2.0f, 0}, 16, 12}}) {
    SCOPED_TRACE(c.sideways);
    KitPitch p;
    const Shot shot = p.kicker->plan(c.target, c.speed, c.sideways);
    p.kicker->strike(shot);
    // Where the ball really crosses the line, as the judge sees it.
    Vec3 before = p.ball->position(), crossed;
    // Two seconds is ample: the slowest case, at 16, covers the 11 to the line in about 0.7.
    for (int i = 0; i < 120; ++i) {
      p.frames(1);
      const Vec3 now = p.ball->position();
      if (before.z < 0 && now.z >= 0) {
        // At speed 22 the ball moves about 0.37 a frame, so the point on the line is interpolated.
        // From z -0.1 to 0.3 the fraction is 0.1 / 0.4, a quarter of the way.
        crossed = before + (now - before) * (-before.z / (now.z - before.z));
        break;
      }
      before = now;
    }
    EXPECT_NEAR(crossed.x, c.target.x, 0.12f);
    EXPECT_NEAR(crossed.y, c.target.y, 0.12f);
  }
}

TEST(PenaltyKit, JudgeDecidesOnceForAShotOffThePostThatRollsAway) {
  KitPitch p;
  int calls = 0;
  p.judge->subscribe([&](bool, Area) { ++calls; });
  // Full on the right post (the kicker's right is world +x here), low and hard.
  p.kicker->strike(p.kicker->plan({3.72f, 0.9f, 0}, 24, 0));
  p.untilDecided();
  EXPECT_TRUE(p.judge->decided());
  // Six more seconds, so a second decision made while the ball rolls would show in the count.
  for (int i = 0; i < 60 * 6; ++i) p.frames(1);  // the ball rolls on
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(p.judge->decisions(), 1);
  EXPECT_EQ(p.judge->outcome(), Outcome::Post);

  // Reset arms the judge for the next kick, which is decided once as well.
  p.judge->reset();
  // The ball must be back on the spot before the next strike, as plan() is asked for a shot from
  // there.
  p.kicker->resetAt(0, -11);
  p.frames(2);
  // Far outside the post, whose outer face is at 3.78, so the ball cannot graze it.
  p.kicker->strike(p.kicker->plan({-5.5f, 1.0f, 0}, 20, 0));
  p.untilDecided();
  // Two calls in all: the subscription outlives reset().
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(p.judge->outcome(), Outcome::Wide);
}

TEST(PenaltyKit, KeeperSavesASlowCentralShot) {
  KitPitch p;
  PenaltyKeeper* k = p.keeper(0, true);
  // At speed 11 the ball needs about a second to reach the line, which leaves the keeper time to
  // get to it.
  p.kicker->strike(p.kicker->plan({0.35f, 1.0f, 0}, 11, 0));
  p.untilDecided();
  EXPECT_TRUE(k->reacted());
  EXPECT_TRUE(p.judge->keeperTouched());
  EXPECT_EQ(p.judge->outcome(), Outcome::Saved);
}

TEST(PenaltyKit, KeeperReadsTheShotNearWhereItGoes) {
  KitPitch p;
  PenaltyKeeper* k = p.keeper(0, false);
  k->setLevel(3);
  p.kicker->strike(p.kicker->plan({-2.6f, 1.5f, 0}, 20, 6));
  // Half a second, just short of the ball's arrival: about 11.4 to travel at 20 is 0.57.
  for (int i = 0; i < 30; ++i) p.frames(1);
  ASSERT_TRUE(k->reacted());
  // The allowance comes from the level's own error, so it follows if the levels are retuned.
  EXPECT_NEAR(k->ballTarget()->position().x, -2.6f, keeperLevel(3).error + 0.1f);
}

TEST(PenaltyKit, HarderComputerShotsGoWiderHigherAndFaster) {
  KitPitch p;
  // The same draws go into every choice, so shots differ only by the arguments passed.
  const float draws[6] = {0.9f, 0.5f, 0.8f, 0.5f, 0.5f, 0.5f};
  const Shot easy = p.kicker->choose(ShotSide::Right, 0, 0, draws);
  const Shot hard = p.kicker->choose(ShotSide::Right, 0, 1, draws);
  EXPECT_GT(hard.target.x, easy.target.x + 2);  // the kicker's right is world +x
  EXPECT_GT(hard.target.y, easy.target.y);
  EXPECT_GT(hard.speed, easy.speed + 8);
  const Shot left = p.kicker->choose(ShotSide::Left, 0, 1, draws);
  EXPECT_LT(left.target.x, 0);
  const Shot bent = p.kicker->choose(ShotSide::Right, 1, 1, draws);
  EXPECT_EQ(easy.curve.magnitude(), 0);
  (void)bent;
}

TEST(PenaltyKit, ComputerShotsGoOverOrRoundAStandingWall) {
  KitPitch p;
  GameObject* wallRoot = p.w.createObject("Wall");
  auto* wall = wallRoot->addComponent<FreeKickWall>();
  GameObject* players = p.w.createObject("Players", wallRoot->transform());
  // Spaced 0.58 apart and 0.54 wide, the defenders leave gaps of 0.04, far too narrow for a ball
  // 0.22 across; it has to go over or round.
  for (float x : {-0.87f, -0.29f, 0.29f, 0.87f}) {
    GameObject* d = p.w.createObject("Defender", players->transform());
    d->tag = "Wall";
    d->transform()->setLocalPosition({x, 0, 0});
    // Kinematic, so a ball that hits a defender does not knock him out of the wall.
    d->addComponent<pitch::Rigidbody>()->setKinematic(true);
    auto* c = d->addComponent<pitch::CapsuleCollider>();
    c->setRadius(0.27f);
    c->setHeight(1.84f);
    c->setCenter({0, 0.92f, 0});
  }
  wall->players = players;
  p.frames(1);
  wall->setOn(true);
  wall->place(p.ball->position());
  EXPECT_NEAR(wallRoot->transform()->position().z, -11 + 6.5f, 0.01f);  // never nearer the line than 4.5
  int blocked = 0;
  for (int i = 0; i < 6; ++i) {
    // Without this reset untilDecided() would return at once with the last kick's outcome. The
    // wall is placed after the ball, since it is set from the ball's position.
    p.judge->reset();
    p.kicker->resetAt(0, -11);
    wall->place(p.ball->position());
    p.frames(2);
    p.kicker->shoot(ShotSide::Either, 0.4f, 0.4f);
    p.untilDecided();
    if (p.judge->outcome() == Outcome::Blocked) ++blocked;
  }
  EXPECT_LE(blocked, 1);
}

TEST(PenaltyKit, DelayedCallsRunOnGameTimeAndCancelTogether) {
  KitPitch p;
  GameObject* owner = p.w.createObject("Owner");
  int ran = 0;
  DelayedCalls::call(owner, 0.5f, [&] { ++ran; });
  // Adds ten rather than one, so `ran` tells which calls ran: 1 the first, 10 the second, 11 both.
  DelayedCalls::call(owner, 1.0f, [&] { ran += 10; });
  EXPECT_EQ(DelayedCalls::pending(owner), 2u);
  pitch::Time::setTimeScale(0);  // paused: nothing runs
  p.frames(60);
  EXPECT_EQ(ran, 0);
  pitch::Time::setTimeScale(1);
  // 0.55 seconds of game time, past the first call and short of the second.
  p.frames(33);
  EXPECT_EQ(ran, 1);
  DelayedCalls::cancelAll(owner);
  // Takes game time to about 1.55, past the second call's moment, so an unchanged count shows it
  // was cancelled.
  p.frames(60);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(DelayedCalls::pending(owner), 0u);
}
