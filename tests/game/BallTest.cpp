// The ball on the real match scene: who the user controls, the one computer chaser, the input
// snapshot of the shoot button, the marker under the controlled player and the contact sound.

#include "engine/audio/AudioSource.h"
#include "football/RotateSelector.h"
#include "tests/game/MatchScene.h"

using namespace football;

using matchtest::MatchScene;
using pitch::Vec2;
using pitch::Vec3;
using PS = Player::Player_State;

namespace {

// Runs frames until the ball has just re-chosen the controlled player (its timer restarted).
void untilRechoice(MatchScene& m) {
  for (int i = 0; i < 40; ++i) {
    m.frames(1);
    if (m.ball()->timeToSelectAgain == 0) return;
  }
  FAIL() << "the controlled player was never re-chosen";
}

}  // namespace

TEST(BallSelection, ControlledPlayerIsTheNearestHeldHalfASecondFirstOnTies) {
  MatchScene m;
  ASSERT_TRUE(m.loaded());
  m.kickOff();
  m.arrange({0, 0.18f, 0});
  Ball* ball = m.ball();
  // Two local players at the same distance: the earlier in the list wins.
  MatchScene::place(m.local(5), {3, 0});
  MatchScene::place(m.local(2), {-3, 0});
  untilRechoice(m);
  EXPECT_EQ(ball->inputPlayer.get(), m.local(2)->gameObject());
  EXPECT_EQ(m.local(2)->state, PS::CONTROLLING);
  // The marker stands under him and turns with his stick.
  ASSERT_TRUE(ball->blobPlayerSelected);
  EXPECT_EQ(ball->blobPlayerSelected->position(), m.local(2)->transform()->position() + Vec3(0, 0.1f, 0));
  EXPECT_EQ(ball->blobPlayerSelected->gameObject()->getComponent<RotateSelector>()->player.get(), m.local(2));

  // A nearer player takes over only at the next re-choice, 0.5 s after the last one.
  MatchScene::place(m.local(7), {1, 1});
  m.seconds(0.4);
  EXPECT_EQ(ball->inputPlayer.get(), m.local(2)->gameObject());
  m.seconds(0.2);
  EXPECT_EQ(ball->inputPlayer.get(), m.local(7)->gameObject());

  // A player marked unselectable (a throw-in taker) is passed over while the mark lasts.
  m.local(7)->timeToBeSelectable = 5;
  untilRechoice(m);
  untilRechoice(m);
  EXPECT_EQ(ball->inputPlayer.get(), m.local(2)->gameObject());
  EXPECT_EQ(m.local(7)->state, PS::MOVE_AUTOMATIC);  // no longer steered by the user
}

TEST(BallSelection, ExactlyOneComputerPlayerChasesALooseOrLocalBall) {
  MatchScene m;
  ASSERT_TRUE(m.loaded());
  m.kickOff();
  m.arrange({0, 0.18f, 0});
  MatchScene::place(m.visit(4), {0, 2}, 180);
  MatchScene::place(m.visit(6), {0, 3}, 180);
  // A sliding player keeps his slide; he slides away from the ball so that he does not win it.
  MatchScene::place(m.visit(1), {0, 2.5f}, 0);
  m.anim(m.visit(1))->play("tackle");
  m.visit(1)->state = PS::TACKLE;
  m.frames(1);
  auto chasers = [&] {
    int n = 0;
    for (int i = 0; i < 10; ++i) n += m.visit(i)->state == PS::STOLE_BALL;
    return n;
  };
  EXPECT_EQ(chasers(), 1);
  EXPECT_EQ(m.visit(4)->state, PS::STOLE_BALL);
  EXPECT_EQ(m.visit(1)->state, PS::TACKLE);
  EXPECT_EQ(m.visit(6)->state, PS::MOVE_AUTOMATIC);

  // The nearest marked unselectable is left out of the choice (and left as he is): the next
  // one goes.
  m.visit(4)->timeToBeSelectable = 5;
  m.frames(2);
  EXPECT_EQ(m.visit(6)->state, PS::STOLE_BALL);
  EXPECT_EQ(m.visit(4)->state, PS::STOLE_BALL);
  m.visit(4)->state = PS::GO_ORIGIN;  // as the line triggers send such a player home
  m.frames(1);
  EXPECT_EQ(chasers(), 1);

  // With a local carrier the chase goes on ...
  m.ball()->owner = m.local(3)->gameObject();
  m.frames(1);
  EXPECT_EQ(chasers(), 1);

  // ... but while a computer player has the ball the ball sets no computer states at all.
  m.ball()->owner = m.visit(9)->gameObject();
  for (int i = 0; i < 10; ++i) m.visit(i)->state = PS::RESTING;
  m.frames(10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(m.visit(i)->state, PS::RESTING) << i;
}

TEST(BallSelection, ControlledPlayerBusyWithAnActionKeepsIt) {
  struct Case {
    PS busy;
    const char* clip;
  };
  for (const Case c : {Case{PS::PASSING, "pass"}, Case{PS::SHOOTING, "shoot"}, Case{PS::TACKLE, "tackle"},
                       Case{PS::WAITING_FOR_PASS, nullptr}}) {
    SCOPED_TRACE(static_cast<int>(c.busy));
    MatchScene m;
    ASSERT_TRUE(m.loaded());
    m.kickOff();
    m.arrange({0, 0.18f, 0});
    MatchScene::place(m.local(3), {2, 0}, 90);
    untilRechoice(m);
    ASSERT_EQ(m.ball()->inputPlayer.get(), m.local(3)->gameObject());
    if (c.clip) m.anim(m.local(3))->play(c.clip);
    m.local(3)->state = c.busy;
    m.frames(2);  // the ball asserts control every frame; these states are left alone
    EXPECT_EQ(m.local(3)->state, c.busy);
  }
}

TEST(BallInput, ShootHeldWithTheBallTimesThePressAndReleasingShoots) {
  MatchScene m;
  ASSERT_TRUE(m.loaded());
  m.kickOff();
  m.arrange({0, 0.18f, 0.6f});
  Player* p = m.local(4);
  p->Speed = 1;
  MatchScene::place(p, {0, 0});
  untilRechoice(m);
  ASSERT_EQ(m.ball()->inputPlayer.get(), p->gameObject());
  m.ball()->body()->setKinematic(false);
  m.ball()->owner = p->gameObject();

  const Vec2 at = m.shootButton();
  pitch::input::pushTouchDown(3, at);
  m.frames(1);
  const double from = m.world().clock().time;
  m.seconds(1.2);
  const double held = m.world().clock().time - from;
  EXPECT_NEAR(m.ball()->timeShootButtonPressed, held + 1.0 / 30, 1.0 / 30 + 1e-3);
  EXPECT_EQ(m.ball()->playerPressing.get(), p->gameObject());
  pitch::input::pushTouchUp(3, at);
  m.frames(2);
  EXPECT_EQ(m.ball()->timeShootButtonPressed, 0);
  EXPECT_EQ(p->state, PS::SHOOTING);
  EXPECT_TRUE(m.anim(p)->isPlaying("shoot"));
  EXPECT_FALSE(m.ball()->pressiPhoneShootButtonEnded);  // consumed by the shot
  m.seconds(0.5);                                       // the shot's event at 0.4 of the clip played at 1.5
  EXPECT_FALSE(m.ball()->owner);
  EXPECT_GT(m.ball()->body()->velocity().magnitude(), 20);
}

TEST(BallContact, SoundVolumeFollowsTheImpactSpeed) {
  struct Case {
    float speed;
    bool plays;
    float volume;
  };
  for (const Case c : {Case{15, true, 0.5f}, Case{30, true, 1}, Case{1, false, 0}, Case{0.5f, false, 0}}) {
    SCOPED_TRACE(c.speed);
    MatchScene m;
    ASSERT_TRUE(m.loaded());
    Ball* ball = m.ball();
    auto* source = ball->getComponent<pitch::AudioSource>();
    source->volume = 0;
    pitch::Collision hit;
    hit.relativeVelocity = {0, c.speed, 0};
    ball->onCollisionEnter(hit);
    m.frames(1);
    EXPECT_EQ(source->isPlaying(), c.plays);
    EXPECT_FLOAT_EQ(source->volume, c.volume);
  }
}

TEST(BallDribble, CarrierRunningIntoTheBoardsKeepsTheBallOnThePitch) {
  // The real scene's boards stand at x = +-21 and z = +-31. A carrier up against them, running
  // on at them, along them, and into a corner.
  struct Case {
    const char* name;
    Vec2 at;
    float heading;
  };
  const Case cases[] = {{"at the far boards", {20.4f, 3}, 90},
                        {"at the near boards", {-20.4f, -3}, -90},
                        {"at an end", {2, 30.4f}, 0},
                        {"into a corner", {20.3f, 30.3f}, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatchScene m;
    ASSERT_TRUE(m.loaded());
    m.kickOff();
    m.arrange({0, 0.18f, 0});
    Player* carrier = m.local(0);
    m.place(carrier, c.at, c.heading);
    m.ball()->body()->setKinematic(false);
    m.ball()->transform()->setPosition({c.at.x, 0.18f, c.at.y});
    for (int i = 0; i < 60; ++i) {
      m.ball()->owner = carrier->gameObject();
      carrier->currentAcceleration = 1;
      m.place(carrier, c.at, c.heading);  // he keeps running at the boards
      m.frames(1);
      const Vec3 b = m.ball()->transform()->position();
      ASSERT_LT(std::abs(b.x), 21 - 0.15f) << "frame " << i;
      ASSERT_LT(std::abs(b.z), 31 - 0.15f) << "frame " << i;
    }
  }
}
