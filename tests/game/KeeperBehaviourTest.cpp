// The goalkeeper: when it dives and which way, how far it reaches by difficulty, the three catch
// heights, which states catch at all, coming out for the ball, the hand pass and throw, the
// slow motion a dive ends, the capsule poses, the head turn and the push out of players.

#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "football/Goal.h"
#include "football/GoalKeeperJumper.h"
#include "tests/game/PitchFixture.h"

using namespace football;

using namespace pitchtest;
using pitch::Vec3;
using L = CoreGame::LevelOfDifficulty;

namespace {

// The computer's keeper at its goal (facing -z, so its left is +x) with its goal and dive volume.
struct GoalMouth {
  // Declared first because the keeper, goal and dive volume live in this fixture's world; the two
  // pointers below do not own them and are good only as long as the fixture is.
  PitchFixture f;
  GoalKeeperr* keeper;
  GoalKeeperJumper* jumper;

  // Builds the scene without running a frame. The dive volume is made a child of the keeper, so it
  // moves and turns with him, and the goal and jumper links are set by hand.
  GoalMouth() {
    keeper = f.keeperVisit;
    GameObject* goal = f.w.createObject("Goal");
    goal->transform()->setPosition({0, 0, 27});
    // Half a turn about y points the goal's forward along -z, out towards the pitch. That is the
    // direction the dive test expects the keeper to be turned to.
    goal->transform()->setRotation(pitch::Quat::euler(0, 180, 0));
    keeper->goal = goal->addComponent<Goal>();
    GameObject* volume = f.w.createObject("DiveVolume", keeper->transform());
    jumper = volume->addComponent<GoalKeeperJumper>();
    jumper->goalKeeper = keeper;
  }
};

// Builds the collision as the keeper's handlers receive it, seen from the keeper: the fields
// describe the other object. The contact list stays empty, so a test that needs a contact point
// must add one.
pitch::Collision touchBy(GameObject* other) {
  pitch::Collision c;
  c.gameObject = other;
  c.transform = other->transform();
  c.collider = other->getComponent<pitch::Collider>();
  return c;
}

}  // namespace

// Calls Decide directly with a chosen draw, so chance plays no part. The first four rows pair side
// and height to reach the four dives; the others take the high right shot or a close variant and
// spoil one condition.
TEST(KeeperDive, DecisionBySpeedDirectionPlaceAndOwner) {
  struct Case {
    const char* name;
    Vec3 ball;
    Vec3 velocity;
    bool owned = false;
    // Stands for the random number. 0 makes the keeper ignore the shot; the rows that dive use 1
    // and 3.
    int draw = 3;
    KS before = KS::RESTING;
    KS after = KS::RESTING;
    // Null means no dive is expected: Decide must then return false.
    const char* clip = nullptr;
  };
  // The keeper faces -z, so a ball at x = -3 is on its right and one at x = 3 on its left. Speed
  // 15 along +z heads for the goal at z = 27. Height 1.5 gives the upper clip and 0.3 the lower
  // one.
  const Case cases[] = {
      {"high to its right", {-3, 1.5f, 20}, {0, 0, 15}, false, 3, KS::RESTING, KS::JUMP_RIGHT, "gk_clear_right_up"},
      {"low to its right",
       {-3, 0.3f, 20},
       {0, 0, 15},
       false,
       3,
       KS::RESTING,
       KS::JUMP_RIGHT_RASO,
       "gk_clear_right_down"},
      {"high to its left", {3, 1.5f, 20}, {0, 0, 15}, false, 3, KS::STOLE_BALL, KS::JUMP_LEFT, "gk_clear_left_up"},
      {"low to its left", {3, 0.3f, 20}, {0, 0, 15}, false, 1, KS::RESTING, KS::JUMP_LEFT_RASO, "gk_clear_left_down"},
      {"too slow", {-3, 1.5f, 20}, {0, 0, 6}},
      {"moving out of the goal", {-3, 1.5f, 20}, {0, 0, -15}},
      {"behind the keeper", {-3, 1.5f, 26.5f}, {0, 0, 15}},
      {"owned by a player", {-3, 1.5f, 20}, {0, 0, 15}, true},
      {"ignored this time", {-3, 1.5f, 20}, {0, 0, 15}, false, 0},
      {"on the keeper's line", {0.2f, 1.5f, 20}, {0, 0, 15}},
      {"walking home", {-3, 1.5f, 20}, {0, 0, 15}, false, 3, KS::GO_ORIGIN_GOALKEEPER, KS::GO_ORIGIN_GOALKEEPER},
      {"already diving", {3, 1.5f, 20}, {0, 0, 15}, false, 3, KS::JUMP_RIGHT, KS::JUMP_RIGHT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for every row, because a dive changes the keeper's state, clip and facing, and a
    // keeper already diving refuses another dive.
    GoalMouth g;
    g.keeper->state = c.before;
    const bool dived = g.jumper->Decide(c.ball, c.velocity, c.owned, c.draw);
    EXPECT_EQ(dived, c.clip != nullptr);
    // Checked for refused shots too: their rows expect the state they started with, so a keeper
    // walking home or in mid-dive must be left as he was.
    EXPECT_EQ(g.keeper->state, c.after);
    if (c.clip) {
      EXPECT_TRUE(g.f.anim(g.keeper)->isPlaying(c.clip));
      EXPECT_LT(Vec3::angle(g.keeper->transform()->forward(), Vec3::back()), 0.5f) << "turned to the goal's facing";
    }
  }
}

// Advance speed climbs with the level, 2, 3, 4, but reach does not: the hard keeper's 1.1 is close
// to the easy one's 1 and well under the medium one's 2.
TEST(KeeperDive, ReachAndAdvanceSpeedByDifficulty) {
  struct Case {
    L level;
    float advance, reach;
  };
  // 7 is not one of the named levels. It checks the fall-through, where speed and reach are both
  // 0.
  const Case cases[] = {{L::EASY, 2, 1}, {L::MEDIUM, 3, 2}, {L::HARD, 4, 1.1f}, {static_cast<L>(7), 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    GoalMouth g;
    // Set after the keeper has been built and with no frame run since, so the checks pass only if
    // speed and reach look the level up when they are called.
    g.f.core->difficulty = c.level;
    EXPECT_FLOAT_EQ(g.keeper->advanceSpeed(), c.advance);
    EXPECT_FLOAT_EQ(g.keeper->diveReach(), c.reach);
    // A wide shot asks for more than any reach; a shot close to the keeper for less than the
    // bound: twice the predicted offset.
    g.jumper->Decide({-3, 1.5f, 20}, {0, 0, 15}, false, 3);
    EXPECT_FLOAT_EQ(g.keeper->distanceToJump, c.reach);
    // The first shot left the keeper diving, and a diving keeper ignores the next shot. Without
    // this reset the second Decide would leave the old distance in place.
    g.keeper->state = KS::RESTING;
    g.jumper->Decide({-0.3f, 0.1f, 25.5f}, {0, 0, 15}, false, 3);
    // The predicted offset here is about 0.962, so the bound is 1.924. Easy gives min(1, 1.924) =
    // 1, hard 1.1 and the unknown level 0; medium, with reach 2, is the row where the bound
    // decides and the result is 1.924.
    EXPECT_NEAR(g.keeper->distanceToJump, std::min(c.reach, 1.924f), 0.005f);
  }
}

// Goes through the trigger handler, which draws its own random number, where the tests above pass
// the draw in.
TEST(KeeperDive, OneShotInFiveIsIgnored) {
  GoalMouth g;
  // A fixed seed makes the count the same on every run, so the tolerance below cannot fail now and
  // then by chance.
  pitch::random::seed(11);
  auto* ballCollider = g.f.ballObject->getComponent<pitch::Collider>();
  int dives = 0;
  const int shots = 1000;
  for (int i = 0; i < shots; ++i) {
    // State, place and velocity are set again for every shot, so each one is a shot that would be
    // saved if the draw allowed it. No frame runs in the loop, so the ball stays put.
    g.keeper->state = KS::RESTING;
    g.f.ballObject->transform()->setPosition({-3, 1.5f, 20});
    g.f.ballBody->setVelocity({0, 0, 15});
    g.jumper->onTriggerEnter(ballCollider);
    if (g.keeper->isDiving()) ++dives;
  }
  // Of 1000 shots 200 should be let through, and 150 to 250 pass. The spread of such a count is
  // about 13, so the margin is close to four times that.
  EXPECT_NEAR(shots - dives, shots / 5, shots / 20);
}

// A ball of any listed height counts as touched by the keeper, but the one exactly on 1.3 is not
// caught: the state stays RESTING and nobody owns the ball.
TEST(KeeperCatch, HeightPicksTheCatch) {
  struct Case {
    float height;
    KS after;
    const char* clip;
  };
  const Case cases[] = {
      {0.2f, KS::GET_BALL_DOWN, "gk_save_down"},
      {0.34f, KS::GET_BALL_DOWN, "gk_save_down"},  // the middle band starts above 0.34
      {0.345f, KS::GET_BALL, "gk_save"},           // both low and middle bands: the middle catch, tested second, wins
      {0.35f, KS::GET_BALL, "gk_save"},
      {1.0f, KS::GET_BALL, "gk_save"},
      {1.3f, KS::RESTING, nullptr},  // on the boundary: no catch
      {1.31f, KS::GET_BALL_UP, "gk_save_up"},
      {2.0f, KS::GET_BALL_UP, "gk_save_up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    PitchFixture f;
    GoalKeeperr* k = f.keeperLocal;
    // With the keeper at the origin and unturned, the ball's world y is its height above him and z
    // = 0.5 puts it just in front.
    k->transform()->setPositionAndRotation({0, 0, 0}, pitch::Quat::identity());
    f.ballObject->transform()->setPosition({0, c.height, 0.5f});
    k->onCollisionStay(touchBy(f.ballObject));
    EXPECT_EQ(k->state, c.after);
    EXPECT_EQ(f.core->lastTouched.get(), k->gameObject());
    EXPECT_EQ(f.ball->owner.get(), c.clip ? k->gameObject() : nullptr);
    if (c.clip) {
      EXPECT_TRUE(f.anim(k)->isPlaying(c.clip));
    }
  }
}

// Two separate rules: in play, a touch in any of the listed states makes the keeper the last
// toucher, but three of those states also catch. Outside play the touch is ignored altogether.
TEST(KeeperCatch, OnlyTheGuardingStatesCatchAndOnlyInPlay) {
  struct Case {
    KS state;
    S match;
    bool catches;
    bool touches;  // becomes the last toucher
  };
  const Case cases[] = {
      {KS::RESTING, S::PLAYING, true, true},
      {KS::GO_ORIGIN_GOALKEEPER, S::PLAYING, true, true},
      {KS::STOLE_BALL, S::PLAYING, true, true},
      {KS::GET_BALL, S::PLAYING, false, true},
      {KS::UP_WITH_BALL, S::PLAYING, false, true},
      {KS::PASS_HAND, S::PLAYING, false, true},
      {KS::SAQUE_PUERTA, S::PLAYING, false, true},
      {KS::JUMP_LEFT, S::PLAYING, false, true},
      {KS::RESTING, S::SAQUE_BANDA_SACANDO, false, false},
      {KS::RESTING, S::GOAL, false, false},
  };
  for (const Case& c : cases) {
    // Packs both numbers into one label: state 3 with match state 2 would read 302.
    SCOPED_TRACE(static_cast<int>(c.state) * 100 + static_cast<int>(c.match));
    PitchFixture f;
    GoalKeeperr* k = f.keeperLocal;
    k->transform()->setPositionAndRotation({0, 0, 0}, pitch::Quat::identity());
    k->state = c.state;
    f.core->state = c.match;
    // Height 1 lies in the middle band, so a catch would play "gk_save" whichever state the row
    // starts in.
    f.ballObject->transform()->setPosition({0, 1, 0.5f});
    k->onCollisionStay(touchBy(f.ballObject));
    // The clip is checked and not the state, because one row already starts in GET_BALL and its
    // state could not tell a new catch from none.
    EXPECT_EQ(f.anim(k)->isPlaying("gk_save"), c.catches);
    EXPECT_EQ(f.core->lastTouched.get() == k->gameObject(), c.touches);
    // A diving keeper that touches the ball holds it to the end of the dive.
    EXPECT_EQ(k->despeje, c.state == KS::JUMP_LEFT);
  }
}

TEST(KeeperGuard, ComesOutForALooseOrAttackedBallNotForItsOwnSide) {
  struct Case {
    const char* name;
    Vec3 ball;
    int owner;  // 0 none, 1 own side, 2 the other side
    KS after;
  };
  // The first three rows differ in the owner alone. The last leaves the ball loose but moves it 7
  // units further up the pitch, from z = -22 to z = -15.
  const Case cases[] = {
      {"loose ball in reach", {1, 0.18f, -22}, 0, KS::STOLE_BALL},
      {"attacker with the ball", {1, 0.18f, -22}, 2, KS::STOLE_BALL},
      {"team-mate with the ball", {1, 0.18f, -22}, 1, KS::RESTING},
      {"loose ball out of reach", {1, 0.18f, -15}, 0, KS::RESTING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PitchFixture f;
    f.ballObject->transform()->setPosition(c.ball);
    if (c.owner) f.ball->owner = (c.owner == 1 ? f.locals[0] : f.visits[0])->gameObject();
    // A direct call to update runs one decision with no physics step, so the ball is still exactly
    // where the row put it when the facing is checked.
    f.keeperLocal->update();
    EXPECT_EQ(f.keeperLocal->state, c.after);
    // Guarding keepers stand upright and face the ball.
    auto* capsule = f.keeperLocal->getComponent<pitch::CapsuleCollider>();
    // Axis 1 is y, the capsule standing up; a dive lays it along axis 0, x.
    EXPECT_EQ(capsule->direction(), 1);
    EXPECT_EQ(capsule->center(), Vec3(0, 0.91f, 0));
    Vec3 d = c.ball - f.keeperLocal->transform()->position();
    // The height difference is dropped because the keeper turns about the vertical only; the angle
    // then compares headings on the ground.
    d.y = 0;
    EXPECT_LT(Vec3::angle(f.keeperLocal->transform()->forward(), d), 0.5f);
  }
}

TEST(KeeperGuard, HardKeeperComesOutFasterThanAnEasyOne) {
  float advanced[2];
  int i = 0;
  for (L level : {L::EASY, L::HARD}) {
    PitchFixture f;
    f.core->difficulty = level;
    f.ballObject->transform()->setPosition({0, 0.18f, -22});
    // Keeps the ball where it was put, so both keepers run at the same target for the whole
    // measurement.
    f.ballBody->setKinematic(true);
    // Lets the objects start before the state and acceleration are forced, so that starting up
    // cannot overwrite them.
    f.frames(1);
    f.keeperLocal->state = KS::STOLE_BALL;
    // Both levels begin from the same acceleration, which leaves the advance speed as the
    // difference between the two runs.
    f.keeperLocal->currentAcceleration = 1;
    const float z0 = f.keeperLocal->transform()->position().z;
    f.frames(6);
    advanced[i++] = f.keeperLocal->transform()->position().z - z0;
  }
  EXPECT_GT(advanced[0], 0);
  // Advance speed is 4 for hard and 2 for easy, so the distances should be as 2 to 1; anything
  // from 1.7 to 2.3 passes.
  EXPECT_NEAR(advanced[1] / advanced[0], 2.0f, 0.3f);
}

// SetPlayerToPassWithHand does more than return a position: it also makes the receiver the ball's
// owner and sets him waiting for the pass, and all three are checked.
TEST(KeeperHands, HandPassGoesToTheCandidateOrTheFirstOfItsSide) {
  struct Case {
    const char* name;
    bool local;
    bool candidate;
  };
  for (const Case c : {Case{"user's keeper, first of its side", true, false}, Case{"computer's keeper", false, false},
                       Case{"preferred receiver", true, true}}) {
    SCOPED_TRACE(c.name);
    PitchFixture f;
    f.frames(1);  // the keepers take their sides' players when they start
    GoalKeeperr* k = c.local ? f.keeperLocal : f.keeperVisit;
    // The candidate is the second player of the side, so a keeper that ignored him and took the
    // first would be found out.
    Player* expected = c.candidate ? f.locals[1] : (c.local ? f.locals[0] : f.visits[0]);
    if (c.candidate) k->candidatePlayer = expected->gameObject();
    const Vec3 at = k->SetPlayerToPassWithHand();
    EXPECT_EQ(at, expected->transform()->position());
    EXPECT_EQ(f.ball->owner.get(), expected->gameObject());
    EXPECT_EQ(expected->state, PS::WAITING_FOR_PASS);
  }
}

// Follows the whole chain of states: GET_BALL while the save plays, PASS_HAND for the throw, then
// GO_ORIGIN_GOALKEEPER.
TEST(KeeperHands, CatchThenThrowToTheReceiverThenWalkHome) {
  PitchFixture f;
  GoalKeeperr* k = f.keeperLocal;
  f.frames(1);
  f.ballObject->transform()->setPosition({0.2f, 1.0f, -25.5f});
  k->onCollisionStay(touchBy(f.ballObject));
  ASSERT_EQ(k->state, KS::GET_BALL);
  // Held at the hand while the save plays, then thrown at 65 % of the throw clip.
  f.frames(3);
  EXPECT_TRUE(f.ballBody->isKinematic());
  EXPECT_EQ(f.ball->owner.get(), k->gameObject());
  // The ball is kinematic while held, so the loop below stops in the frame that lets it go. The
  // count of 200 turns a throw that never comes into a failure, not a hang.
  int frames = 0;
  while (f.ballBody->isKinematic() && frames++ < 200) f.frames(1);
  ASSERT_EQ(k->state, KS::PASS_HAND);
  EXPECT_GE(f.anim(k)->state("gk_throw_up")->normalizedTime(), 0.65f);
  Player* receiver = f.locals[0];
  EXPECT_EQ(receiver->state, PS::WAITING_FOR_PASS);
  f.frames(2);
  Vec3 toReceiver = receiver->transform()->position() - f.ballObject->transform()->position();
  // The throw also rises, so both vectors are flattened and the angle compares headings on the
  // ground.
  toReceiver.y = 0;
  Vec3 v = f.ballBody->velocity();
  v.y = 0;
  EXPECT_GT(v.magnitude(), 2);
  EXPECT_LT(Vec3::angle(v, toReceiver), 20);
  for (int i = 0; i < 200 && k->state == KS::PASS_HAND; ++i) f.frames(1);
  EXPECT_EQ(k->state, KS::GO_ORIGIN_GOALKEEPER);
  EXPECT_NE(f.ball->owner.get(), k->gameObject());
}

TEST(KeeperHands, ThrowComesDownAtTheReceiverWhoTakesIt) {
  // Receivers near and far, straight out and off to the side; the ball as the match has it.
  for (const Vec3 spot : {Vec3{-4, 0, -19}, Vec3{6, 0, -16}, Vec3{-10, 0, -10}, Vec3{2, 0, -5}}) {
    SCOPED_TRACE(testing::Message() << "receiver at " << spot.x << ", " << spot.z);
    // One receiver at the spot under test and one opponent far up the pitch at z = 20, out of the
    // way of the throw.
    PitchFixture f({spot}, {{0, 0, 20}});
    // Drag slows the ball in flight, so a throw worked out as if there were none would land short,
    // most of all for the far receivers.
    f.ballBody->setDrag(0.3f);
    f.frames(1);
    GoalKeeperr* k = f.keeperLocal;
    Player* receiver = f.locals[0];
    receiver->timeToBeSelectable = -1;
    k->candidatePlayer = receiver->gameObject();
    // Puts the keeper straight into the throw: owner, held ball, clip and state have to agree, as
    // they would after a real catch.
    f.ball->owner = k->gameObject();
    f.ballBody->setKinematic(true);
    f.anim(k)->play("gk_throw_up");
    k->state = KS::PASS_HAND;

    // Starts huge, so if the ball is never let go the distance check fails as well.
    float closest = 1e9f;
    bool caughtAgain = false;
    int frames = 0;
    // The keeper hands him the ball for the frame of the throw; it counts once the throw is over.
    auto taken = [&] { return f.ball->owner.get() == receiver->gameObject() && k->state != KS::PASS_HAND; };
    for (; frames < 150 && !taken(); ++frames) {
      f.frames(1);
      // Measured only once the ball is free; in the hand its distance would say nothing about the
      // throw. The height is left out, since what counts is the spot on the ground.
      if (!f.ballBody->isKinematic()) {
        Vec3 d = f.ballObject->transform()->position() - receiver->transform()->position();
        closest = std::min(closest, Vec3{d.x, 0, d.z}.magnitude());
      }
      // Remembers a catch seen in any frame, because the keeper may have left that state again by
      // the time the loop ends.
      caughtAgain =
          caughtAgain || k->state == KS::GET_BALL || k->state == KS::GET_BALL_DOWN || k->state == KS::GET_BALL_UP;
    }
    EXPECT_TRUE(taken()) << "the receiver never took the throw";
    EXPECT_LT(closest, 0.8f) << "the throw came down away from the receiver";
    EXPECT_FALSE(caughtAgain) << "the keeper caught his own throw";
  }
}

// The three rows are a dive still sliding, which keeps the 0.6 slow motion, one past the slide,
// which restores 1, and a paused game, whose 0 must survive.
TEST(KeeperDive, DiveSlidesThenEndsSlowMotionButNotAPause) {
  struct Case {
    float normalizedTime;
    float scaleBefore;
    float scaleAfter;
  };
  for (const Case c : {Case{0.3f, 0.6f, 0.6f}, Case{0.5f, 0.6f, 1}, Case{0.5f, 0, 0}}) {
    SCOPED_TRACE(c.normalizedTime * 10 + c.scaleBefore);
    PitchFixture f;
    GoalKeeperr* k = f.keeperLocal;
    f.frames(1);
    pitch::Animation* a = f.anim(k);
    a->play("gk_clear_left_up");
    a->state("gk_clear_left_up")->setNormalizedTime(c.normalizedTime);
    k->state = KS::JUMP_LEFT;
    // Acts as a speed during the slide: at scale 0.6 one frame moves the keeper 2 * 0.6 = 1.2
    // times the frame length to his left.
    k->distanceToJump = 2;
    pitch::Time::setTimeScale(c.scaleBefore);
    const float x0 = k->transform()->position().x;
    f.frames(1);
    EXPECT_FLOAT_EQ(pitch::Time::timeScale(), c.scaleAfter);
    // The user's keeper faces +z, so its left is -x.
    const float slid = c.normalizedTime < 0.45f ? 2 * c.scaleBefore * static_cast<float>(PitchFixture::kFrame) : 0;
    EXPECT_NEAR(k->transform()->position().x, x0 - slid, 1e-3);
  }
}

TEST(KeeperDive, DiveLiesTheCapsuleDownAndEndsHoldingOrChasing) {
  struct Case {
    KS dive;
    const char* clip;
    bool held;
    Vec3 centre;
  };
  // Left and right, high and low dives are each run once with the ball held and once without. High
  // dives keep the capsule's centre at 0.91; low ones drop it to 0.
  const Case cases[] = {{KS::JUMP_LEFT, "gk_clear_left_up", true, {0, 0.91f, 0}},
                        {KS::JUMP_RIGHT, "gk_clear_right_up", false, {0, 0.91f, 0}},
                        {KS::JUMP_LEFT_RASO, "gk_clear_left_down", false, {0, 0, 0}},
                        {KS::JUMP_RIGHT_RASO, "gk_clear_right_down", true, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    PitchFixture f;
    GoalKeeperr* k = f.keeperLocal;
    f.frames(1);
    // Every dive lands with a sound event at 0.6 s of its clip.
    bool landing = false;
    for (const auto& e : f.anim(k)->state(c.clip)->events())
      landing |= e.handler == "_eventHitGround" && std::abs(e.time - 0.6f) < 1e-6f;
    EXPECT_TRUE(landing);
    f.anim(k)->play(c.clip);
    k->state = c.dive;
    // Set by hand here; in a match a touch of the ball during the dive sets it. It decides how the
    // dive ends: holding leads to the hand pass, otherwise the keeper goes after the ball.
    k->despeje = c.held;
    f.frames(1);
    auto* capsule = k->getComponent<pitch::CapsuleCollider>();
    EXPECT_EQ(capsule->direction(), 0);
    EXPECT_EQ(capsule->center(), c.centre);
    if (c.held) {
      EXPECT_EQ(f.ball->owner.get(), k->gameObject());
      EXPECT_TRUE(f.ballBody->isKinematic());
    }
    for (int i = 0; i < 120 && k->isDiving(); ++i) f.frames(1);
    EXPECT_EQ(k->state, c.held ? KS::PASS_HAND : KS::STOLE_BALL);
    // Cleared at the end, so the next dive does not begin as if the ball were already held.
    EXPECT_FALSE(k->despeje);
    EXPECT_EQ(capsule->direction(), 1);
  }
}

TEST(KeeperBody, HeadTurnsToABallAheadOnly) {
  PitchFixture f;
  GoalKeeperr* k = f.keeperLocal;
  f.frames(1);
  pitch::Transform* head = k->headTransform.get();
  ASSERT_NE(head, nullptr);
  const pitch::Quat rest = head->rotation();
  f.ballObject->transform()->setPosition({0, 0.18f, -30});  // behind the user's keeper
  // Called directly, with no frame in between, so no animation moves the head and the exact
  // comparison with the resting rotation is fair.
  k->lateUpdate();
  EXPECT_EQ(head->rotation(), rest);
  f.ballObject->transform()->setPosition({5, 0.18f, -20});
  k->lateUpdate();
  EXPECT_NEAR(head->eulerAngles().z, 270, 0.01f);  // -90, the biped head's upright roll
  // The keeper looks at a point one unit above the ball's centre, not at the ball itself.
  const Vec3 look = f.ballObject->transform()->position() + Vec3::up() - head->position();
  // atan2(x, z) gives the heading from +z in radians. It is turned into degrees and wrapped to 0
  // to 360 to match eulerAngles, so a heading of -90 is compared as 270.
  EXPECT_NEAR(head->eulerAngles().y, pitch::math::repeat(std::atan2(look.x, look.z) * pitch::kRad2Deg, 360), 0.5f);
}

TEST(KeeperBody, PushedOutOfAPlayerOnlyWhileMoving) {
  for (float acceleration : {0.5f, 0.0f}) {
    SCOPED_TRACE(acceleration);
    PitchFixture f;
    GoalKeeperr* k = f.keeperLocal;
    f.frames(1);
    k->transform()->setPositionAndRotation({0, 0, 0}, pitch::Quat::identity());
    k->currentAcceleration = acceleration;
    pitch::Collision c = touchBy(f.locals[0]->gameObject());
    // The normal points along -x, so the push moves the keeper to x = -0.15. With the fixed 0.05
    // taken off, radius less depth is 0.1 here.
    c.contacts.push_back({{0.3f, 1, 0}, {-1, 0, 0}});
    k->onCollisionEnter(c);
    // Out along the contact normal by radius - depth + 0.05.
    EXPECT_NEAR(k->transform()->position().x, acceleration > 0 ? -0.15f : 0, 1e-5);
    // The touch stops the keeper in both rows, whether or not he was pushed.
    EXPECT_FLOAT_EQ(k->currentAcceleration, 0);
  }
}

// The other tests use the fixture's keepers; this one loads the prefab itself, so a clip, bone or
// link missing from it shows up here.
TEST(KeeperPrefab, CarriesEveryClipTheKeeperPlaysAndItsPieces) {
  PitchFixture f;
  pitch::SceneManager scenes;
  f.w.addSystem(&scenes);
  GameObject* go = pitch::SceneManager::instantiatePrefab("Keeper");
  ASSERT_NE(go, nullptr) << scenes.lastError();
  auto* keeper = go->getComponent<GoalKeeperr>();
  ASSERT_NE(keeper, nullptr);
  f.frames(1);
  pitch::Animation* a = go->getComponent<pitch::Animation>();
  for (const char* clip : {"running", "walk", "rest", "gk_guard_rest", "gk_save", "gk_save_down", "gk_save_up",
                           "gk_raise_ball", "gk_throw_up", "gk_clear_left_up", "gk_clear_right_up",
                           "gk_clear_left_down", "gk_clear_right_down", "walk_back", "shoot"})
    EXPECT_NE(a->state(clip), nullptr) << clip;
  // The timing the keeper's states rely on: a dive outlasts its landing, the save clips end.
  for (const char* dive : {"gk_clear_left_up", "gk_clear_right_up", "gk_clear_left_down", "gk_clear_right_down"}) {
    // The landing event sits at 0.6 s of the clip, so a shorter dive would end before reaching it.
    EXPECT_GT(a->state(dive)->length(), 0.6f) << dive;
    EXPECT_EQ(a->state(dive)->wrapMode, pitch::WrapMode::Once) << dive;
  }
  EXPECT_EQ(a->state("gk_guard_rest")->wrapMode, pitch::WrapMode::Loop);
  EXPECT_NE(keeper->hand_bone, nullptr);
  EXPECT_NE(keeper->headTransform, nullptr);
  EXPECT_NE(keeper->capsuleCollider, nullptr);
  ASSERT_NE(keeper->smoke, nullptr);
  EXPECT_FALSE(keeper->smoke->isPlaying());
  auto* jumper = go->transform()->find("DiveVolume")->gameObject()->getComponent<GoalKeeperJumper>();
  ASSERT_NE(jumper, nullptr);
  // The prefab must carry the link that GoalMouth sets by hand.
  EXPECT_EQ(jumper->goalKeeper.get(), keeper);
  // As a trigger the volume reports the ball through onTriggerEnter without stopping it.
  EXPECT_TRUE(go->transform()->find("DiveVolume")->gameObject()->getComponent<pitch::Collider>()->isTrigger());
}
