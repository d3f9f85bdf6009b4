// The restart rules on a small pitch: who takes a throw-in or corner, when a corner is a goal
// kick, the corner spot, what the line and goal triggers do in which state, how long the computer
// waits before its restarts, and the penalty-area leash.

#include "engine/scene/SceneManager.h"
#include "football/Areaa.h"
#include "football/Banda_Script.h"
#include "football/Corner_Script.h"
#include "football/Goal.h"
#include "tests/game/PitchFixture.h"

using namespace football;

using namespace pitchtest;
using pitch::Vec3;

namespace {

// The object carries nothing but a name and a tag. That is enough for a last toucher or a line,
// since the restart rules tested here tell the sides and lines apart by tag.
GameObject* tagged(PitchFixture& f, const char* name, const char* tag) {
  GameObject* go = f.w.createObject(name);
  go->tag = tag;
  return go;
}

// The tests hand this collider straight to onTriggerEnter, so a crossing happens exactly when the
// test says and does not depend on the physics step.
pitch::Collider* ballCollider(PitchFixture& f) { return f.ballObject->getComponent<pitch::SphereCollider>(); }

// What a line trigger does when the ball crosses: the last toucher is taken, the restart waits
// no longer here so the sequence runs at once.
void startRestart(PitchFixture& f, S state, GameObject* lastToucher) {
  // Both fields get the same toucher, so a sequence may read either one. The corner test clears
  // the second afterwards to check that it is then filled from the first.
  f.core->lastTouched = lastToucher;
  f.core->whoLastTouched = lastToucher;
  f.core->timeToChangeState = 0;
  f.core->state = state;
}

}  // namespace

TEST(RestartSearch, NearestToTheBallSkippingUnselectablePlayers) {
  struct Case {
    const char* name;
    std::vector<Vec3> spots;
    std::vector<bool> unselectable;
    int expected;  // index, -1 for none
  };
  const Case cases[] = {
      {"nearest wins", {{3, 0, 0}, {2, 0, 0}, {5, 0, 0}}, {false, false, false}, 1},
      {"a tie keeps the earlier", {{0, 0, 2}, {2, 0, 0}, {5, 0, 0}}, {false, false, false}, 0},
      {"unselectable skipped", {{3, 0, 0}, {2, 0, 0}}, {false, true}, 0},
      {"all unselectable", {{3, 0, 0}, {2, 0, 0}}, {true, true}, -1},
      {"none within 1000", {{1500, 0, 0}}, {false}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pitch starts with no outfield players, so the list holds just those of the case, in the
    // order of its spots, and the expected index can be used on it directly.
    PitchFixture f({}, {});
    // With the ball at the origin a spot's distance is its length. In the tie case the first two
    // are both 2 away, and the earlier one is kept because a later player must be strictly nearer
    // to replace him.
    f.ballObject->transform()->setPosition({0, 0, 0});
    std::vector<pitch::Ref<GameObject>> list;
    for (size_t i = 0; i < c.spots.size(); ++i) {
      Player* p = f.player("PlayerTeam1", c.spots[i], 0);
      p->temporallyUnselectable = c.unselectable[i];
      list.push_back(p->gameObject());
    }
    GameObject* got = f.core->SearchPlayerNearBall(list);
    EXPECT_EQ(got, c.expected < 0 ? nullptr : list[static_cast<size_t>(c.expected)].get());
  }
}

TEST(RestartThrowIn, TakerAndFacingByLastToucher) {
  struct Case {
    const char* lastToucherTag;
    bool computerTakes;
  };
  // Only a last touch tagged PlayerTeam1 gives the throw to the computer; the other three tags
  // give it to the user's side.
  const Case cases[] = {
      {"PlayerTeam1", true}, {"OponentTeam", false}, {"GoalKeeper", false}, {"GoalKeeper_Opponent", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastToucherTag);
    // Each side: one player near the touch line, one further off.
    PitchFixture f({{15, 0, -2}, {5, 0, -8}}, {{14, 0, 3}, {6, 0, 9}});
    // From here the first player of each side is the nearer: about 3.9 against 15.5 for the locals
    // and 5.2 against 15.2 for the visitors. The expected taker is therefore index 0 on either
    // side.
    f.ballObject->transform()->setPosition({18.3f, 0.2f, 0});
    // The stored crossing point differs a little from where the ball lies, so the position checks
    // below show that the taker is put on the stored point and not on the ball.
    f.core->postionBanda = {18.2f, 0.18f, 0.5f};
    startRestart(f, S::SAQUE_BANDA, tagged(f, "toucher", c.lastToucherTag));
    // One direct call does the whole set-up, so the checks see the players before any frame has
    // moved them.
    f.core->Update_SAQUE_BANDA();

    Player* taker = c.computerTakes ? f.visits[0] : f.locals[0];
    ASSERT_EQ(f.core->candidateTosaqueBanda.get(), taker->gameObject());
    EXPECT_EQ(f.core->state, S::SAQUE_BANDA_APUNTANDO);
    EXPECT_EQ(taker->state, PS::SAQUE_BANDA);
    const Vec3 at = taker->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 18.2f);
    EXPECT_FLOAT_EQ(at.z, 0.5f);
    // While the body is kinematic the physics does not move it, so the ball stays in place until
    // the throw releases it.
    EXPECT_TRUE(f.ballBody->isKinematic());
    // At his foot, out of his body and off the grass.
    const Vec3 held = taker->transform()->inverseTransformPoint(f.ballObject->transform()->position());
    EXPECT_NEAR(held.x, taker->transform()->inverseTransformPoint(taker->hand_bone->position()).x, 1e-5f);
    EXPECT_GE(std::hypot(held.x, held.z), 0.35f + 0.18f);
    EXPECT_GT(held.z, 0);
    EXPECT_GE(held.y, 0.18f - 1e-5f);
    // The first aim is one unit straight ahead of the taker, so a throw made before any aiming
    // still has a direction.
    EXPECT_EQ(f.core->target_saque_banda, at + taker->transform()->forward());
    // The pass animation is held still at 0.1 with speed 0, which keeps him in the throwing pose
    // for as long as he aims.
    pitch::AnimationState* pass = f.anim(taker)->state("pass");
    ASSERT_NE(pass, nullptr);
    EXPECT_FLOAT_EQ(pass->time, 0.1f);
    EXPECT_FLOAT_EQ(pass->speed, 0);
    // The computer's taker looks at his nearest team-mate and is out of the selection for a second;
    // the user's looks at the centre of the pitch.
    const Vec3 look = c.computerTakes ? f.visits[1]->transform()->position() : f.center->transform()->position();
    // The height is dropped so that only the heading is compared; the target may stand higher or
    // lower than the taker.
    Vec3 d = look - at;
    d.y = 0;
    EXPECT_LT(Vec3::angle(taker->transform()->forward(), d), 0.5f);
    if (c.computerTakes) {
      EXPECT_TRUE(taker->temporallyUnselectable);
      EXPECT_FLOAT_EQ(taker->timeToBeSelectable, 1);
    }
    // Everyone else rests meanwhile.
    for (Player* p : {f.locals[1], f.visits[1]}) EXPECT_EQ(p->state, PS::RESTING);
  }
}

TEST(RestartCorner, GoalKickOrCornerByLineAndLastToucher) {
  struct Case {
    const char* line;
    const char* lastToucherTag;
    bool goalKick;
    bool computerTakes;  // for a corner
  };
  // A line's tag names the side defending it. The attacking side touching last gives a goal kick,
  // the defending side a corner: on Corner_Local a touch by OponentTeam is a goal kick, and one by
  // PlayerTeam1 is a corner for the computer.
  const Case cases[] = {
      {"Corner_Oponent", "PlayerTeam1", true, false},
      {"Corner_Oponent", "OponentTeam", false, false},
      {"Corner_Local", "OponentTeam", true, false},
      {"Corner_Local", "PlayerTeam1", false, true},
      // The user's keeper counts as a local player, a keeper tagged "GoalKeeper_Oponent" as a
      // computer one; the computer keeper's own tag "GoalKeeper_Opponent" counts for neither side.
      {"Corner_Oponent", "GoalKeeper", true, false},
      {"Corner_Local", "GoalKeeper", false, true},
      {"Corner_Local", "GoalKeeper_Oponent", true, false},
      {"Corner_Oponent", "GoalKeeper_Opponent", false, false},
      {"Corner_Local", "GoalKeeper_Opponent", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " / " + c.lastToucherTag);
    PitchFixture f({{10, 0, 20}, {-3, 0, 5}}, {{12, 0, 18}, {-2, 0, 6}});
    // In each side index 1 is the attacker and index 0 the defender. The checks below count on
    // this to know who is moved into the box and who is left where he was.
    f.locals[1]->type = Player::TypePlayer::ATTACKER;
    f.visits[1]->type = Player::TypePlayer::ATTACKER;
    f.locals[0]->type = Player::TypePlayer::DEFENDER;
    f.visits[0]->type = Player::TypePlayer::DEFENDER;
    GameObject* area = f.w.createObject("CornerArea");
    area->transform()->setPosition({0, 1, 20});
    // Around its centre this covers x from -10 to 10 and z from 16 to 24. Both attackers start
    // outside it, at z 5 and 6, so finding one inside means that he was moved.
    area->addComponent<pitch::BoxCollider>()->setSize({20, 2, 8});
    GameObject* spot = f.w.createObject("CornerSpot");
    spot->transform()->setPosition({17.8f, 0.18f, 26.8f});
    f.core->areaCorner = area;
    f.core->cornerSource = spot->transform();
    f.core->cornerTrigger = tagged(f, "line", c.line);
    f.ballObject->transform()->setPosition({16, 0.2f, 27.5f});
    startRestart(f, S::CORNER, tagged(f, "toucher", c.lastToucherTag));
    f.core->whoLastTouched.reset();  // taken at set-up when no trigger took it
    f.core->Update_CORNER();

    if (c.goalKick) {
      EXPECT_EQ(f.core->state, S::SAQUE_PUERTA);
      // What follows applies to corners only; a goal kick places neither taker nor ball in this
      // call.
      continue;
    }
    ASSERT_EQ(f.core->state, S::CORNER_APUNTANDO);
    // The defending side's defenders and the attacking side's attackers are scattered in the box;
    // the taker is the attacking side's player nearest the ball after that.
    GameObject* taker = f.core->candidateTosaqueBanda.get();
    // These names mean the sides at this corner, not the player types: each list still holds one
    // player of either type.
    const auto& attackers = c.computerTakes ? f.visits : f.locals;
    const auto& defenders = c.computerTakes ? f.locals : f.visits;
    const pitch::Bounds box = area->getComponent<pitch::BoxCollider>()->bounds();
    for (Player* p : {attackers[1], defenders[0]}) {
      // The scattered attacker may land nearer the ball than his team-mate and be picked as taker.
      // He then stands by the corner spot at x 17.8, outside the box that ends at x 10, so the box
      // check must pass over him.
      if (p->gameObject() == taker) continue;
      const Vec3 at = p->transform()->position();
      EXPECT_TRUE(at.x >= box.min().x && at.x <= box.max().x && at.z >= box.min().z && at.z <= box.max().z)
          << p->name();
    }
    EXPECT_FLOAT_EQ(defenders[1]->transform()->position().x, c.computerTakes ? -3.0f : -2.0f)
        << "the defending side's attacker stays";
    ASSERT_NE(taker, nullptr);
    EXPECT_EQ(taker->tag, c.computerTakes ? "OponentTeam" : "PlayerTeam1");
    EXPECT_EQ(taker->getComponent<Player>()->state, PS::SAQUE_CORNER);
    // On the spot, just behind the ball he is about to kick.
    EXPECT_EQ(f.ballObject->transform()->position(), spot->transform()->position());
    const Vec3 fromTaker = spot->transform()->position() - taker->transform()->position();
    // The taker stands 0.55 from the ball over the ground. The height is left out because the
    // ball's centre and his feet are at different heights.
    EXPECT_NEAR(std::hypot(fromTaker.x, fromTaker.z), 0.35f + 0.18f + 0.02f, 1e-4f);
    EXPECT_LT(Vec3::angle(taker->transform()->forward(), {fromTaker.x, 0, fromTaker.z}), 0.5f);
    EXPECT_TRUE(f.ballBody->isKinematic());
  }
}

TEST(RestartCorner, GoalLineTakesTheNearerCornerSpotDownOnATie) {
  struct Case {
    float ballX;
    bool down;
  };
  // The spots lie at x -10 and 10 on the same z, so x alone decides: a ball at -3 is 7 from one
  // and 13 from the other along the line. At 0 both are equally far, and the down spot is taken.
  for (const Case c : {Case{-3, true}, Case{3, false}, Case{0, true}}) {
    SCOPED_TRACE(c.ballX);
    PitchFixture f;
    GameObject* line = tagged(f, "GoalLine", "Corner_Oponent");
    auto* script = line->addComponent<Corner_Script>();
    GameObject* down = f.w.createObject("Down");
    down->transform()->setPosition({-10, 0.18f, 27});
    GameObject* up = f.w.createObject("Up");
    up->transform()->setPosition({10, 0.18f, 27});
    GameObject* area = f.w.createObject("Area");
    GameObject* kickSpot = f.w.createObject("Spot");
    script->downPosition = down->transform();
    script->upPosition = up->transform();
    script->area = area;
    script->punto_saque_puerta = kickSpot->transform();
    script->goalKeeper = f.keeperVisit->gameObject();
    script->sphere = f.ball;
    // Owner and last toucher are two different players on purpose, so the check on whoLastTouched
    // below shows that it is copied from lastTouched and not from the ball's owner.
    f.ball->owner = f.locals[0]->gameObject();
    f.core->lastTouched = f.locals[1]->gameObject();
    f.ballObject->transform()->setPosition({c.ballX, 0.2f, 27.6f});

    script->onTriggerEnter(ballCollider(f));
    EXPECT_EQ(f.core->state, S::CORNER);
    EXPECT_FLOAT_EQ(f.core->timeToChangeState, 2);
    // The trigger hands the controller all that the later sequence needs, for a corner and for a
    // goal kick alike, because which of the two it will be is only decided in Update_CORNER.
    EXPECT_EQ(f.core->cornerSource.get(), (c.down ? down : up)->transform());
    EXPECT_EQ(f.core->areaCorner.get(), area);
    EXPECT_EQ(f.core->saque_porteria.get(), kickSpot->transform());
    EXPECT_EQ(f.core->goalKeeper.get(), f.keeperVisit->gameObject());
    EXPECT_EQ(f.core->cornerTrigger.get(), line);
    EXPECT_EQ(f.core->whoLastTouched.get(), f.locals[1]->gameObject());
    // The ball must be let go here, or the player who ran it over the line would still own it
    // during the restart.
    EXPECT_FALSE(f.ball->owner);
  }
}

TEST(RestartLines, BallStartsARestartOnlyDuringPlay) {
  struct Case {
    const char* name;
    bool goalLine;
    S before;
    S after;
  };
  // Each script is tried in play and in states where a restart or a goal is already under way.
  // There the same crossing must change nothing, or the running sequence would begin again.
  const Case cases[] = {
      {"touch line in play", false, S::PLAYING, S::SAQUE_BANDA},
      {"touch line during a corner", false, S::CORNER_APUNTANDO, S::CORNER_APUNTANDO},
      {"goal line in play", true, S::PLAYING, S::CORNER},
      {"goal line during a goal", true, S::GOAL, S::GOAL},
      {"goal line during a throw-in", true, S::SAQUE_BANDA_SACANDO, S::SAQUE_BANDA_SACANDO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PitchFixture f;
    GameObject* line = tagged(f, "Line", "Corner_Local");
    // Both scripts are driven through the base class, so one call further down serves either kind
    // of line.
    pitch::Component* script = nullptr;
    if (c.goalLine) {
      auto* corner = line->addComponent<Corner_Script>();
      corner->sphere = f.ball;
      script = corner;
    } else {
      auto* touch = line->addComponent<Banda_Script>();
      touch->sphere = f.ball;
      script = touch;
    }
    f.core->state = c.before;
    // The timer starts at a value the trigger does not set, so reading 2 afterwards proves that it
    // was written by this crossing.
    f.core->timeToChangeState = -1;
    f.ballObject->transform()->setPosition({18.3f, 0.3f, 4});
    script->onTriggerEnter(ballCollider(f));
    EXPECT_EQ(f.core->state, c.after);
    if (c.after != c.before) {
      EXPECT_FLOAT_EQ(f.core->timeToChangeState, 2);
      if (!c.goalLine) {
        // The throw-in point is the ball's position at the crossing, height included.
        // Update_SAQUE_BANDA later puts the taker there.
        EXPECT_EQ(f.core->postionBanda, Vec3(18.3f, 0.3f, 4));
      }
    }
  }
}

TEST(RestartLines, PlayerWithoutTheBallRunningOverALineIsSentBack) {
  for (bool goalLine : {false, true}) {
    SCOPED_TRACE(goalLine ? "goal line" : "touch line");
    PitchFixture f;
    GameObject* line = tagged(f, "Line", "Corner_Local");
    pitch::Component* script = nullptr;
    if (goalLine) {
      auto* corner = line->addComponent<Corner_Script>();
      corner->sphere = f.ball;
      script = corner;
    } else {
      auto* touch = line->addComponent<Banda_Script>();
      touch->sphere = f.ball;
      script = touch;
    }
    Player* runner = f.locals[0];
    Player* carrier = f.locals[1];
    carrier->state = PS::CONTROLLING;
    runner->state = PS::MOVE_AUTOMATIC;
    // The only difference that matters here is who owns the ball: the carrier may run over the
    // line with it, while the runner has no business there.
    f.ball->owner = carrier->gameObject();
    // Both go through the same trigger, one after the other, so the second also shows that sending
    // the runner back left the carrier alone.
    for (Player* p : {runner, carrier}) script->onTriggerEnter(p->getComponent<pitch::Collider>());
    EXPECT_EQ(runner->state, PS::GO_ORIGIN);
    EXPECT_TRUE(runner->temporallyUnselectable);
    EXPECT_FLOAT_EQ(runner->timeToBeSelectable, 0.5f);
    EXPECT_EQ(carrier->state, PS::CONTROLLING);
    EXPECT_FALSE(carrier->temporallyUnselectable);
    // A player crossing a line does not stop play; only the ball starts a restart.
    EXPECT_EQ(f.core->state, S::PLAYING);
  }
}

TEST(RestartGoal, GoalTriggerScoresByKeeperTagInAnyStateButGoal) {
  struct Case {
    const char* name;
    const char* keeperTag;  // null: the goal has no keeper
    S before;
    int local, visiting, goalsKey;
    bool ended = false;
    bool dead = false;    // the ball had left the pitch and waits for its restart
    int storedGoals = 0;  // "Goals" before
  };
  // The keeper's tag tells whose goal it is, and the other side gets the point. Only the user's
  // goals add to the stored count, and at 2147483647 it stays there and does not overflow, while
  // the match score still goes up by one.
  const Case cases[] = {
      {"in the computer's goal", "GoalKeeper_Opponent", S::PLAYING, 1, 0, 1},
      {"in the user's goal", "GoalKeeper", S::PLAYING, 0, 1, 0},
      {"straight from a throw-in", "GoalKeeper_Opponent", S::SAQUE_BANDA_SACANDO, 1, 0, 1},
      {"from a goal kick", "GoalKeeper", S::SAQUE_PUERTA_SACANDO, 0, 1, 0},
      {"while celebrating", "GoalKeeper_Opponent", S::GOAL, 0, 0, 0},
      {"without a keeper", nullptr, S::PLAYING, 0, 0, 0},
      {"after the final whistle", "GoalKeeper_Opponent", S::PLAYING, 0, 0, 0, true},
      {"a dead ball carried back in", "GoalKeeper_Opponent", S::SAQUE_BANDA, 0, 0, 0, false, true},
      {"with the stored count at its largest", "GoalKeeper_Opponent", S::PLAYING, 1, 0, 2147483647, false, false,
       2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PitchFixture f;
    GameObject* goalObject = f.w.createObject("Goal");
    goalObject->transform()->setPosition({0, 0, 27});
    goalObject->transform()->setRotation(pitch::Quat::euler(0, 180, 0));
    auto* goal = goalObject->addComponent<Goal>();
    goal->Ball = f.ball;
    // The tag chooses one of the fixture's two keepers. With no tag the goal's keeper is left
    // empty, in which case neither side scores.
    if (c.keeperTag)
      goal->goalKeeper =
          c.keeperTag == std::string("GoalKeeper") ? f.keeperLocal->gameObject() : f.keeperVisit->gameObject();
    f.core->state = c.before;
    f.core->end = c.ended;
    // A starting value other than 0 tells the outcomes apart: a live ball sets the timer to 0, and
    // an ignored one leaves 1.5.
    f.core->timeToChangeState = 1.5f;
    f.core->ballOutOfPlay = c.dead;
    f.core->lastTouched = f.locals[0]->gameObject();
    if (c.storedGoals) pitch::Settings::setInt("Goals", c.storedGoals);
    // Emptied right before the trigger, so that the message searched for below can only come from
    // this goal.
    pitch::log::clear();

    goal->onTriggerEnter(ballCollider(f));
    EXPECT_EQ(f.core->score_local, c.local);
    EXPECT_EQ(f.core->score_visiting, c.visiting);
    EXPECT_EQ(pitch::Settings::getInt("Goals"), c.goalsKey);
    EXPECT_EQ(pitch::log::contains("Increasing  Goals"), c.local == 1);
    // The flags and the scorer are checked only where a point was given; the other cases make no
    // promise about them.
    if (c.local + c.visiting > 0) {
      EXPECT_EQ(f.core->scoredbylocal, c.local == 1);
      EXPECT_EQ(f.core->scoredbyvisiting, c.visiting == 1);
      EXPECT_EQ(f.core->scorer.get(), f.locals[0]->gameObject());
    }
    // Every ball in the goal (re)starts the goal sequence on the next frame, until the match is
    // over; a dead ball does nothing at all.
    const bool ignored = c.ended || c.dead;
    // Scoring and restarting the sequence are separate: a ball entering during the celebration, or
    // a goal with no keeper, gives no point but still leads to PRE_GOAL.
    EXPECT_EQ(f.core->state, ignored ? c.before : S::PRE_GOAL);
    EXPECT_FLOAT_EQ(f.core->timeToChangeState, ignored ? 1.5f : 0);
  }
}

TEST(RestartGoal, OwnerLetGoWhenTheBallGoesInOrAnOutfieldPlayerHasItWhoScoresIt) {
  struct Case {
    const char* name;
    bool keeperOwns;
    Vec3 velocity;  // world; the goal faces -z, so +z goes into it
    bool released;
  };
  const Case cases[] = {
      {"outfield player dribbles in", false, {0, 0, 0}, true},
      {"keeper carries it slowly", true, {0, 0, 0.3f}, false},
      {"keeper's ball flies in", true, {0, 0, 3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PitchFixture f;
    GameObject* goalObject = f.w.createObject("Goal");
    goalObject->transform()->setPosition({0, 0, 27});
    goalObject->transform()->setRotation(pitch::Quat::euler(0, 180, 0));
    auto* goal = goalObject->addComponent<Goal>();
    goal->Ball = f.ball;
    goal->goalKeeper = f.keeperVisit->gameObject();
    // Ownership decides the first case: the outfield player loses the ball even though it is not
    // moving. For the keeper the speed into the goal decides, so at 0.3 he keeps it and at 3 it is
    // let go.
    f.ball->owner = c.keeperOwns ? f.keeperVisit->gameObject() : f.locals[0]->gameObject();
    // The last touch was a defender's who did not win the ball.
    f.core->lastTouched = f.visits[0]->gameObject();
    f.ballBody->setVelocity(c.velocity);
    goal->onTriggerEnter(ballCollider(f));
    EXPECT_EQ(!f.ball->owner, c.released);
    // A player who carries the ball in scores it; otherwise the last touch does.
    EXPECT_EQ(f.core->scorer.get(), c.keeperOwns ? f.visits[0]->gameObject() : f.locals[0]->gameObject());
  }
}

TEST(RestartTiming, ComputerRestartsWaitLessEachTime) {
  PitchFixture f({{15, 0, -2}, {-5, 0, -20}}, {{14, 0, 3}, {6, 0, 9}});
  // A local toucher gives the computer the throw-ins, and the corners too on the line tagged
  // Corner_Local, so every wait measured below is the computer's.
  GameObject* toucher = f.locals[1]->gameObject();
  GameObject* area = f.w.createObject("CornerArea");
  area->transform()->setPosition({0, 1, -20});
  area->addComponent<pitch::BoxCollider>()->setSize({20, 2, 8});
  GameObject* spot = f.w.createObject("CornerSpot");
  spot->transform()->setPosition({17.8f, 0.18f, -26.8f});
  f.core->areaCorner = area;
  f.core->cornerSource = spot->transform();
  f.core->cornerTrigger = tagged(f, "line", "Corner_Local");

  // Game seconds the computer's taker waits in the aiming state, then the sequence plays out.
  auto waited = [&](S start, S waiting) {
    // Ball and crossing point are set again on each call, because the sequence before it kicked
    // the ball away.
    f.ballObject->transform()->setPosition({18.3f, 0.2f, 0});
    f.core->postionBanda = {18.2f, 0.18f, 0};
    startRestart(f, start, toucher);
    for (int i = 0; i < 30 && f.core->state != waiting; ++i) f.frames(1);
    EXPECT_EQ(f.core->state, waiting);
    int n = 0;
    // The limit of 300 frames makes a taker who never acts fail the test instead of hanging it.
    while (f.core->state == waiting && n < 300) {
      f.frames(1);
      ++n;
    }
    // The sequence must finish before the next is measured; otherwise the next call would begin in
    // the middle of this one.
    for (int i = 0; i < 300 && f.core->state != S::PLAYING; ++i) f.frames(1);
    EXPECT_EQ(f.core->state, S::PLAYING);
    return n * PitchFixture::kFrame;
  };
  // Slightly more than one frame, since the wait is counted in whole frames and can end up to one
  // frame off the exact time.
  const double tolerance = PitchFixture::kFrame * 1.01;
  // The order of these four calls matters, because the controller keeps the wait from one restart
  // to the next. The taker acts once the count is down to 0.9, so starting from 3 takes 2.1 and
  // starting from 2 takes 1.1.
  EXPECT_NEAR(waited(S::SAQUE_BANDA, S::SAQUE_BANDA_APUNTANDO), 2.1, tolerance);              // from 3 down to 0.9
  EXPECT_NEAR(waited(S::SAQUE_BANDA, S::SAQUE_BANDA_APUNTANDO), 1.1, tolerance);              // from 2
  EXPECT_NEAR(waited(S::CORNER, S::CORNER_APUNTANDO), 1.1, tolerance);                        // still from 2
  // The count now starts below 0.9, so the taker acts at the first chance and the aiming state
  // lasts a single frame.
  EXPECT_NEAR(waited(S::SAQUE_BANDA, S::SAQUE_BANDA_APUNTANDO), PitchFixture::kFrame, 1e-6);  // 0.1 left
}

TEST(RestartTiming, UsersThrowInWaitsForThePassButton) {
  PitchFixture f({{15, 0, -2}, {-5, 0, -8}}, {{14, 0, 3}, {6, 0, 9}});
  f.ballObject->transform()->setPosition({18.3f, 0.2f, 0});
  f.core->postionBanda = {18.2f, 0.18f, 0};
  // A visitor touched the ball last, so the user's side takes the throw, and the nearest local,
  // index 0, becomes the taker.
  startRestart(f, S::SAQUE_BANDA, f.visits[1]->gameObject());
  // These frames cover the longest computer wait measured above, so still being in the aiming
  // state shows that no timer throws for the user.
  f.frames(300);
  EXPECT_EQ(f.core->state, S::SAQUE_BANDA_APUNTANDO);
  EXPECT_TRUE(f.ballBody->isKinematic());

  // Setting the flag stands for a press on the on-screen button; no input device is needed.
  f.ball->pressiPhonePassButton = true;
  for (int i = 0; i < 60 && f.core->state != S::PLAYING; ++i) f.frames(1);
  EXPECT_EQ(f.core->state, S::PLAYING);
  EXPECT_FALSE(f.ballBody->isKinematic());
  // The press was used up by the throw, so it neither passes nor tackles afterwards.
  EXPECT_FALSE(f.ball->pressiPhonePassButton);
  // A few frames after the throw give a button press that was not used up the chance to act, and
  // let the thrown ball move before its speed is read.
  f.frames(3);
  EXPECT_GT(f.ballBody->velocity().magnitude(), 2) << "the ball was not thrown";
  EXPECT_EQ(f.locals[0]->state, PS::MOVE_AUTOMATIC);
}

TEST(RestartGoalKick, KeeperPlacesTheBallAndKicksItOut) {
  PitchFixture f;
  GameObject* spot = f.w.createObject("GoalKickSpot");
  spot->transform()->setPosition({3, 0.18f, 22.5f});
  // The spot's rotation sets the direction of the kick: turned by 180 it faces down the z axis
  // towards the centre, and the keeper must take over that heading.
  spot->transform()->setRotation(pitch::Quat::euler(0, 180, 0));
  f.core->saque_porteria = spot->transform();
  f.core->goalKeeper = f.keeperVisit->gameObject();
  f.core->cornerTrigger = tagged(f, "line", "Corner_Oponent");
  f.frames(1);
  startRestart(f, S::CORNER, f.locals[0]->gameObject());
  // The two steps are called by hand so that each can be checked. The first only decides that this
  // is a goal kick, since a local touched the ball last on the line tagged Corner_Oponent; the
  // second places ball and keeper.
  f.core->Update_CORNER();
  ASSERT_EQ(f.core->state, S::SAQUE_PUERTA);
  f.core->Update_SAQUE_PUERTA();
  EXPECT_EQ(f.core->state, S::SAQUE_PUERTA_CARRERILLA);
  EXPECT_EQ(f.keeperVisit->state, KS::SAQUE_PUERTA);
  EXPECT_EQ(f.ballObject->transform()->position(), spot->transform()->position());
  EXPECT_LT(Vec3::angle(f.keeperVisit->transform()->forward(), Vec3::back()), 0.5f);
  // The user's players are sent back to their positions before the kick, while the keeper is still
  // in his run-up.
  for (Player* p : f.locals) EXPECT_EQ(p->state, PS::GO_ORIGIN);

  for (int i = 0; i < 300 && f.core->state != S::PLAYING; ++i) f.frames(1);
  EXPECT_EQ(f.core->state, S::PLAYING);
  EXPECT_EQ(f.keeperVisit->state, KS::GO_ORIGIN_GOALKEEPER);
  f.frames(2);
  // The spot lies at z 22.5, so a negative speed along z carries the ball away from this goal.
  EXPECT_LT(f.ballBody->velocity().z, -5) << "the goal kick goes up the pitch";
}

TEST(RestartArea, StrayKeeperIsSentHomeButNotMidDive) {
  PitchFixture f;
  GameObject* areaObject = f.w.createObject("PenaltyArea");
  areaObject->transform()->setPosition({0, 0, 24});
  auto* area = areaObject->addComponent<Areaa>();
  area->goalkeeper = f.keeperVisit;
  f.frames(1);
  // He is put outside his area first and made to dive there, so that during the dive nothing but
  // the dive itself keeps him from being sent home.
  f.keeperVisit->transform()->setPosition({5.5f, 0, 24});
  // The animation and the state are set together, as in a real dive. The loop below then waits
  // until the controller no longer counts him as flying.
  f.anim(f.keeperVisit)->play("gk_clear_left_up");
  f.keeperVisit->state = KS::JUMP_LEFT;
  f.frames(10);
  EXPECT_EQ(f.keeperVisit->state, KS::JUMP_LEFT);
  for (int i = 0; i < 90 && f.core->CheckIfGKisFlying(f.keeperVisit); ++i) f.frames(1);
  // Two more frames give the area's script a chance to notice that he has landed outside and to
  // change his state.
  f.frames(2);
  EXPECT_EQ(f.keeperVisit->state, KS::GO_ORIGIN_GOALKEEPER);
}

TEST(RestartPrefabs, PitchFurnitureBuildsWithItsParts) {
  struct Case {
    const char* prefab;
    const char* part;  // a child the prefab must have, or null
  };
  // A null part means that the prefab only has to build; no child is looked up for it.
  const Case cases[] = {{"Goal", "Net"},          {"GoalLine", "GoalKickSpot"}, {"TouchLine", nullptr},
                        {"PenaltyArea", nullptr}, {"PitchVolume", nullptr},     {"StadiumWalls", "Wall Far"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    PitchFixture f;
    pitch::SceneManager scenes;
    // instantiatePrefab is static and is given no world, so the manager is added to this pitch's
    // world before the call.
    f.w.addSystem(&scenes);
    GameObject* go = pitch::SceneManager::instantiatePrefab(c.prefab);
    ASSERT_NE(go, nullptr) << scenes.lastError();
    if (c.part) {
      EXPECT_NE(go->transform()->find(c.part), nullptr);
    }
  }
  // The goal line hands its own spots and box to the controller.
  PitchFixture f;
  pitch::SceneManager scenes;
  f.w.addSystem(&scenes);
  GameObject* line = pitch::SceneManager::instantiatePrefab("GoalLine");
  auto* script = line->getComponent<Corner_Script>();
  // The test must stop here on failure, as every check below reads through this pointer.
  ASSERT_NE(script, nullptr);
  // Each reference must lead to a child of this very instance. One that was left empty or led
  // elsewhere would send corners and goal kicks to the wrong place.
  EXPECT_EQ(script->downPosition.get(), line->transform()->find("CornerDown"));
  EXPECT_EQ(script->upPosition.get(), line->transform()->find("CornerUp"));
  EXPECT_EQ(script->area.get(), line->transform()->find("CornerArea")->gameObject());
  EXPECT_EQ(script->punto_saque_puerta.get(), line->transform()->find("GoalKickSpot"));
  // The corner sequence scatters players within the bounds of this box, so the area object alone
  // is not enough.
  EXPECT_NE(script->area->getComponent<pitch::BoxCollider>(), nullptr);
}
