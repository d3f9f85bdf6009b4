// Outfield players on the real match scene: steering by the stick and coasting when it is let
// go, the pass button's two uses, the pass receiver, and taking the ball on contact.

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "tests/game/MatchScene.h"

using namespace football;

using matchtest::MatchScene;
using pitch::Vec2;
using pitch::Vec3;
using PS = Player::Player_State;

namespace {

// The ball re-chooses the controlled player every half second; waits for `p` to be chosen.
bool control(MatchScene& m, Player* p) {
  for (int i = 0; i < 40; ++i) {
    m.frames(1);
    if (m.ball()->inputPlayer == p->gameObject() && p->state == PS::CONTROLLING) return true;
  }
  return false;
}

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

TEST(PlayerControl, ReleasedStickCoastsStraightOnThenRests) {
  MatchScene m;
  ASSERT_TRUE(m.loaded());
  m.kickOff();
  m.arrange({-6, 0.18f, 0});
  Player* p = m.local(4);
  p->Speed = 1;
  MatchScene::place(p, {-3, 0});
  ASSERT_TRUE(control(m, p));

  // Stick pushed fully up: the player runs away from the camera and gets up to speed.
  Joystick_Script* stick = m.ball()->joystick.get();
  const Vec2 centre = stick->guiCenter;
  pitch::input::pushTouchDown(1, centre);
  m.frames(1);
  pitch::input::pushTouchMove(1, centre + Vec2(0, stick->guiTouchOffset.y));
  m.seconds(1.5);
  EXPECT_FLOAT_EQ(m.ball()->fVertical, 1);
  EXPECT_GE(p->currentAcceleration, 1);
  EXPECT_TRUE(m.anim(p)->isPlaying("running"));

  pitch::input::pushTouchUp(1, centre);
  while (m.ball()->fVertical != 0) m.frames(1);
  // This frame already coasted once; what follows is 2 x Speed x acceleration per second with
  // the acceleration falling by 1 per second.
  const Vec3 from = p->transform()->position();
  const Vec3 heading = p->transform()->forward();
  float expected = 0;
  for (float a = p->currentAcceleration - 1.0f / 30; a > 0; a -= 1.0f / 30) expected += 2 * a / 30;
  m.seconds(1.2);
  const Vec3 moved = flat(p->transform()->position() - from);
  EXPECT_NEAR(moved.magnitude(), expected, 0.02f);
  EXPECT_NEAR(Vec3::angle(moved, flat(heading)), 0, 0.5f);  // straight on, no turning
  EXPECT_EQ(p->currentAcceleration, 0);
  const Vec3 resting = p->transform()->position();
  m.seconds(0.5);
  EXPECT_EQ(p->transform()->position(), resting);
  EXPECT_TRUE(m.anim(p)->isPlaying("rest"));
}

TEST(PlayerControl, PassButtonPassesWithTheBallAndTacklesWithout) {
  for (const bool owns : {true, false}) {
    SCOPED_TRACE(owns ? "with the ball" : "without the ball");
    MatchScene m;
    ASSERT_TRUE(m.loaded());
    m.kickOff();
    m.arrange({0, 0.18f, 1});
    Player* p = m.local(4);
    Player* mate = m.local(8);
    MatchScene::place(p, {0, 0});
    MatchScene::place(mate, {1, 9});
    ASSERT_TRUE(control(m, p));
    Ball* ball = m.ball();
    if (owns) {
      ball->body()->setKinematic(false);
      ball->owner = p->gameObject();
    } else {
      ball->transform()->setPosition({6, 0.18f, -4});
    }

    m.tap(2, m.passButton());
    EXPECT_FALSE(ball->pressiPhonePassButton);  // consumed
    if (!owns) {
      EXPECT_EQ(p->state, PS::TACKLE);
      EXPECT_TRUE(m.anim(p)->isPlaying("tackle"));
      continue;
    }
    EXPECT_EQ(p->state, PS::PASSING);
    EXPECT_TRUE(m.anim(p)->isPlaying("pass"));
    EXPECT_GE(p->timeToBeSelectable, 1.9f);
    m.seconds(0.3);  // the pass leaves at 0.5 of the clip played at twice its speed
    EXPECT_FALSE(ball->owner);
    EXPECT_EQ(mate->state, PS::WAITING_FOR_PASS);
    EXPECT_EQ(ball->inputPlayer.get(), mate->gameObject());
    EXPECT_TRUE(ball->isPassing);
    EXPECT_EQ(ball->passingDest.get(), mate->transform());
    const Vec3 v = ball->body()->velocity();
    const Vec3 toMate = flat(mate->transform()->position() - ball->transform()->position());
    EXPECT_LT(Vec3::angle(flat(v), toMate), 10);
    m.seconds(0.3);
    EXPECT_EQ(p->state, PS::MOVE_AUTOMATIC);
  }
}

TEST(PlayerPass, ReceiverIsTheTeamMateAheadClosestToTheHeading) {
  struct Case {
    const char* what;
    Vec2 a, b;     // two team-mates, a earlier in the list than b
    int expected;  // 0: a, 1: b, -1: nobody
  };
  const Case cases[] = {
      {"smaller angle beats nearer", {2, 10}, {-3, 4}, 0}, {"smaller angle, later in the list", {-3, 4}, {2, 10}, 1},
      {"a tie goes to the earlier", {3, 3}, {-3, 3}, 0},   {"level is never chosen", {6, 0}, {-20, 0.5f}, 1},
      {"level and behind: nobody", {6, 0}, {0, -5}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MatchScene m;
    ASSERT_TRUE(m.loaded());
    m.kickOff();
    m.arrange({0, 0.18f, 1});
    Player* passer = m.local(4);
    Player* a = m.local(6);
    Player* b = m.local(8);
    MatchScene::place(passer, {0, 0});
    MatchScene::place(a, c.a);
    MatchScene::place(b, c.b);
    // Everyone else well behind the passer.
    for (int i : {0, 1, 2, 3, 5, 7, 9}) MatchScene::place(m.local(i), {-13.5f + 3 * static_cast<float>(i), -18});
    m.frames(1);
    Ball* ball = m.ball();
    ball->body()->setKinematic(false);
    ball->owner = passer->gameObject();
    pitch::GameObject* before = ball->inputPlayer.get();
    passer->_eventPass();

    EXPECT_FALSE(ball->owner);  // the ball is let go in every case
    Player* receiver = c.expected == 0 ? a : (c.expected == 1 ? b : nullptr);
    if (!receiver) {
      EXPECT_EQ(ball->inputPlayer.get(), before);
      EXPECT_FALSE(ball->isPassing);
      continue;
    }
    EXPECT_EQ(ball->inputPlayer.get(), receiver->gameObject());
    EXPECT_EQ(receiver->state, PS::WAITING_FOR_PASS);
    EXPECT_EQ((receiver == a ? b : a)->state, PS::MOVE_AUTOMATIC);
    EXPECT_TRUE(ball->isPassing);
    // Speed 2.5 x distance kept within 10..20, sent along the ground at 1 / 0.8 of it.
    const Vec3 to = receiver->transform()->position() - ball->transform()->position();
    const float s = std::clamp(2.5f * to.magnitude(), 10.0f, 20.0f);
    const Vec3 v = ball->body()->velocity();
    EXPECT_NEAR(flat(v).magnitude(), s / 0.8f * flat(to.normalized()).magnitude(), 1e-3f);
    EXPECT_NEAR(v.y, s / 5, 1e-3f);
  }
}

// A player carrying the ball never touches it (it rolls a step ahead of him), so the last touch
// may be an opponent's who failed to win it. Whoever kicks it (a pass, a shot, a tackle's poke)
// touched it last: a shot wide is a goal kick, not a corner, and a goal is the shooter's.
TEST(PlayerKicks, TheKickerIsTheLastToTouchTheBall) {
  using Kick = void (Player::*)();
  const std::pair<const char*, Kick> kicks[] = {
      {"pass", &Player::_eventPass}, {"shot", &Player::_eventShoot}, {"tackle", &Player::_eventTackle}};
  for (const auto& [what, kick] : kicks) {
    SCOPED_TRACE(what);
    MatchScene m;
    ASSERT_TRUE(m.loaded());
    m.kickOff();
    m.arrange({0, 0.18f, 1});
    Player* kicker = m.visit(3);
    MatchScene::place(kicker, {0, 0});
    m.frames(1);
    m.ball()->body()->setKinematic(false);
    m.ball()->owner = kicker->gameObject();
    m.core()->lastTouched = m.local(2)->gameObject();
    (kicker->*kick)();
    EXPECT_FALSE(m.ball()->owner);
    EXPECT_EQ(m.core()->lastTouched.get(), kicker->gameObject());
  }
}

TEST(PlayerContact, TakesTheBallOnlyBelowKneeHeightAndWhenSelectable) {
  struct Case {
    float height;  // of the ball's centre above the player's feet
    bool unselectable;
    bool taken;
  };
  const Case cases[] = {
      {0.3f, false, true}, {0.54f, false, true}, {0.55f, false, false}, {1.0f, false, false}, {0.3f, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ball at " << c.height << (c.unselectable ? ", unselectable" : ""));
    MatchScene m;
    ASSERT_TRUE(m.loaded());
    m.kickOff();
    m.arrange({8, 0.18f, 8});
    Player* p = m.local(4);
    MatchScene::place(p, {0, 0});
    if (c.unselectable) p->timeToBeSelectable = 5;
    m.core()->lastTouched = nullptr;
    m.frames(2);
    // Held in place against the front of the capsule.
    m.ball()->transform()->setPosition({0, c.height, 0.45f});
    m.frames(3);
    EXPECT_EQ(m.ball()->owner == p->gameObject(), c.taken);
    EXPECT_EQ(m.core()->lastTouched == p->gameObject(), !c.unselectable);
  }
}

TEST(PlayerContact, WaitingReceiverComesOutOfTheWaitBeforeTakingTheBall) {
  MatchScene m;
  ASSERT_TRUE(m.loaded());
  m.kickOff();
  m.arrange({8, 0.18f, 8});
  Player* p = m.local(4);
  MatchScene::place(p, {0, 0});
  p->state = PS::MOVE_AUTOMATIC;
  p->SetState(PS::WAITING_FOR_PASS);  // as a keeper's hand pass leaves him
  // The user controls a team-mate, just chosen: the ball makes no new choice meanwhile.
  m.ball()->inputPlayer = m.local(0)->gameObject();
  m.ball()->timeToSelectAgain = 0;
  m.frames(1);
  m.ball()->transform()->setPosition({0, 0.3f, 0.45f});
  m.frames(3);
  EXPECT_EQ(p->state, PS::MOVE_AUTOMATIC);
  EXPECT_EQ(m.ball()->owner.get(), p->gameObject());
}

TEST(PlayerKickOff, TakerPlaysTheFirstPassAndUsesUpThePress) {
  MatchScene m;
  ASSERT_TRUE(m.loaded());
  Player* taker = m.local(8);
  ASSERT_EQ(taker->state, PS::KICK_OFFER);
  m.seconds(1);
  EXPECT_EQ(m.core()->GetState(), CoreGame::InGameState::CAMERA_SHOW);  // waits for the user
  EXPECT_EQ(taker->state, PS::KICK_OFFER);

  m.kickOff();
  EXPECT_EQ(m.core()->GetState(), CoreGame::InGameState::PLAYING);
  EXPECT_EQ(taker->state, PS::PASSING);
  EXPECT_FALSE(m.ball()->pressiPhonePassButton);
  m.seconds(0.3);
  EXPECT_TRUE(m.ball()->isPassing);
  ASSERT_TRUE(m.ball()->inputPlayer);
  EXPECT_EQ(m.ball()->inputPlayer.get(), m.local(9)->gameObject());  // his partner, just ahead
  // Nobody else passes or tackles on the strength of that one press.
  for (int f = 0; f < 60; ++f) {
    m.frames(1);
    for (int i = 0; i < 10; ++i) {
      if (i == 8) continue;
      EXPECT_NE(m.local(i)->state, PS::TACKLE) << i;
      EXPECT_NE(m.local(i)->state, PS::PASSING) << i;
    }
  }
}

TEST(PlayerAttack, ComputerCarrierShootsInRangeAndPassesPastTheGoal) {
  struct Case {
    const char* what;
    Vec2 at;
    PS expected;
  };
  // The local goal's reference point is at z = -27 looking up the pitch; the drawn shooting
  // distance is set to 9.
  const Case cases[] = {
      {"in front, in range, on line", {0, -19}, PS::SHOOTING},
      {"out of range", {0, -15}, PS::OPONENT_ATTACK},
      {"wide angle", {6, -20}, PS::OPONENT_ATTACK},
      {"too close to the line to shoot", {0, -23.5f}, PS::OPONENT_ATTACK},
      {"level with the goal: pass even with nobody ahead", {0, -26.5f}, PS::PASSING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MatchScene m;
    ASSERT_TRUE(m.loaded());
    m.kickOff();
    m.arrange({0, 0.18f, 0});
    Player* p = m.visit(9);
    MatchScene::place(p, c.at, 180);
    // The ball starts at his heels, so that it is still in play when he decides.
    m.ball()->transform()->setPosition({c.at.x, 0.18f, c.at.y + 0.8f});
    m.ball()->owner = p->gameObject();
    p->state = PS::OPONENT_ATTACK;
    p->timeToPass = 100;
    p->randomDistanceToShoot = 9;
    m.frames(1);
    EXPECT_EQ(p->state, c.expected);
    if (c.expected == PS::SHOOTING) {
      EXPECT_TRUE(p->temporallyUnselectable);
      EXPECT_TRUE(m.anim(p)->isPlaying(p->randomDistanceToShoot > 8 ? "shoot2" : "shoot"));
    }
  }
}
