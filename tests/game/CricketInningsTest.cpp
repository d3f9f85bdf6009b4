// The innings on the real cricket scene, played headless with a finger on the scene's buttons:
// the displays of a fresh innings, the over and the bowler changing after six balls, the end of a
// four-over innings, the target rule, the strike after runs, the next batter after a wicket,
// wickets and misses, one swing per ball, the random opponent and a lost tournament innings.

#include <algorithm>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "tests/game/CricketScene.h"

using namespace cricket;
using crickettest::CricketScene;
using crickettest::textOf;
using ST = Pitch::StrikeType;

namespace {

// A single match for team 0 against team 1, at the first delivery's swing controls.
void startSingle(CricketScene& s, const std::string& only = "") {
  // A failed ASSERT in this helper returns from the helper alone, so the calling test carries on;
  // ASSERT_TRUE also needs a void function, which is why the helpers report through gtest instead
  // of returning a bool.
  ASSERT_TRUE(s.loaded());
  // The bowler's list is narrowed before play is pressed, so even the first delivery comes from
  // the one-entry list.
  if (!only.empty()) s.onlyDelivery(only);
  s.chooseBatting(0);
  s.chooseFielding(1);
  s.pressPlay();
  ASSERT_TRUE(s.gm()->inningsRunning());
}

// Where to swing for a hit: the middle of the times after the release at which the current
// delivery gives that hit, in the first stretch of them (earlier windows in its list take
// precedence over later ones, so a window may be cut in two).
double middleOf(CricketScene& s, ST side, HitData::HitType type) {
  // The windows belong to the current delivery, so call this once that delivery is the one being
  // bowled; the result is a time after its release, the same measure swingAt takes.
  const Pitch* p = s.gm()->currentPitch();
  // Both stay at -1 when the hit is not found. The EXPECT below then fails but does not stop the
  // run: the function returns -1, and swingAt, finding that moment already past, taps at once.
  double first = -1, last = -1;
  // Samples the first 1.5 s in steps of 2 ms. If the hit is given from 0.700 to 0.760, the result
  // is 0.730, which leaves 30 ms on both sides for the rounding of a touch to whole frames.
  for (double t = 0; t < 1.5; t += 0.002) {
    const bool in = p->hitAt(side, static_cast<float>(t)) == type;
    if (in && first < 0) first = t;
    if (in) last = t;
    if (!in && first >= 0) break;  // the first stretch only
  }
  EXPECT_GE(first, 0) << "no window for that hit";
  return (first + last) / 2;
}

// Bowls one delivery of the only kind left and lets it go by or swings at a window's middle.
void ball(CricketScene& s, ST side = ST::Either, HitData::HitType aim = HitData::HitType::NONE) {
  // The order matters. toRelease accepts a release later than the moment it is called, so it has
  // to follow the tap that brings up the controls, and swingAt counts from that release, so it has
  // to come last.
  ASSERT_TRUE(s.toNextDelivery());
  ASSERT_TRUE(s.toRelease());
  // Either stands for no swing here, and the aim is then ignored. Otherwise the window is looked
  // up after the release, and swingAt touches the button early enough for the bat to arrive at
  // that time.
  if (side != ST::Either) s.swingAt(side, middleOf(s, side, aim));
  // The wait gives up after 6 game seconds without failing, so a delivery that never ends shows up
  // in the expectations of the calling test.
  s.toEndOfDelivery();
}

}  // namespace

// Checked while the first batting card is up, before a ball has been bowled.
TEST(CricketInnings, AFreshInningsShowsNoScoreAndTheOpenersAndBowler) {
  CricketScene s(3);
  startSingle(s);
  ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().batOrderDisplayControl); }));
  UIInfo& ui = s.ui();
  EXPECT_EQ(textOf(ui.overStatus), "0.0");
  EXPECT_EQ(textOf(ui.runRate), "0");
  EXPECT_EQ(textOf(ui.currentRuns), "0");
  EXPECT_EQ(textOf(ui.numberOut), "0");
  for (const auto& cell : ui.runsPerBowl) EXPECT_EQ(textOf(cell), "-");
  const Team& batting = *s.gm()->playerTeam();
  EXPECT_EQ(textOf(ui.currentBatter), batting.players[0].name);
  EXPECT_EQ(textOf(ui.otherBatter), batting.players[1].name);
  EXPECT_EQ(textOf(ui.bowler), s.gm()->currentBowler()->name);
  EXPECT_EQ(textOf(ui.requiredRuns), std::to_string(s.gm()->nonTourneyRR));
  const auto& progression = s.tournament()->runsRequiredProgression;
  // A single match has no fixed target, so the test accepts whichever entry of the progression was
  // taken, as long as the display above shows the same number.
  EXPECT_NE(std::find(progression.begin(), progression.end(), s.gm()->nonTourneyRR), progression.end());
  EXPECT_TRUE(CricketScene::shown(ui.ingameScoreboardEnable));
  // The card lists the batting order, the two at the crease highlighted.
  for (size_t i = 0; i < batting.players.size(); ++i) {
    BatterPanel* row = ui.batterPanels[i].get();
    EXPECT_EQ(textOf(row->tName), batting.players[i].name);
    EXPECT_EQ(textOf(row->tRuns), "0");
    // Rows 0 and 1 are the openers, so their highlight objects are active and those from row 2 on
    // are not.
    EXPECT_EQ(row->enableToHighlight->activeSelf(), i < 2) << "row " << i;
  }
}

// Balls left alone are enough here, since the over counts deliveries and not runs. Five give "0.5"
// and the sixth gives "1.0", not "0.6".
TEST(CricketInnings, TheSixthBallCompletesTheOverAndBringsOnTheNextBowler) {
  CricketScene s(4);
  startSingle(s, "Wide outside off");
  const int bowlers = static_cast<int>(s.gm()->fieldTeam()->players.size());
  for (int i = 0; i < 5; ++i) ball(s);
  EXPECT_EQ(textOf(s.ui().overStatus), "0.5");
  // The last player of the side bowls the rest of the over; the order wraps to the first.
  s.gm()->currentBowlerIndex = bowlers - 1;
  // With the index moved to the last player, this ball both completes the over and forces the
  // wrap: the next index would be the size of the side, and has to become 0 instead.
  ball(s);
  EXPECT_EQ(textOf(s.ui().overStatus), "1.0");
  EXPECT_EQ(s.gm()->currentBowlerIndex, 0);
  EXPECT_EQ(textOf(s.ui().bowler), s.gm()->fieldTeam()->players[0].name);
  // The cells show the current over alone, so they are back to dashes as soon as the new one
  // begins.
  for (const auto& cell : s.ui().runsPerBowl) EXPECT_EQ(textOf(cell), "-");
  // currentOver counts from 1 and names the over about to be bowled, while ballsThrown runs on
  // through the innings and is not reset at the end of an over.
  EXPECT_EQ(s.gm()->currentOver, 2);
  EXPECT_EQ(s.gm()->ballsThrown, 6);
}

// Four overs of six balls make 24. The delivery must miss the stumps when left alone, because
// wickets would end the innings before the overs run out.
TEST(CricketInnings, TwentyFourBallsEndAFourOverInningsWithAVideoRequest) {
  CricketScene s(5);
  startSingle(s, "Wide outside off");
  for (int i = 0; i < 23; ++i) ball(s);
  // Checked one ball early, at 3.5 overs, so that the same checks after the next ball show that
  // the 24th delivery ended the innings and asked for the video.
  EXPECT_FALSE(s.gm()->gameIsOver);
  EXPECT_FALSE(pitch::log::contains("advertisement: video requested"));
  ball(s);
  EXPECT_TRUE(s.gm()->gameIsOver);
  EXPECT_TRUE(pitch::log::contains("advertisement: video requested"));
  EXPECT_EQ(textOf(s.ui().overStatus), "4.0");
  ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().enableToShowLoss); }, 3));
  EXPECT_FALSE(s.gm()->won);
  // The loss is tapped away and the scene starts again at the side choice.
  const int loads = s.scenes()->loadCount();
  s.seconds(0.3);
  s.tapScreen();
  EXPECT_EQ(s.scenes()->loadCount(), loads + 1);
  // menu() searches the world again at each call, so this finds the object of the reloaded scene
  // and not a pointer into the one that was left.
  EXPECT_TRUE(s.menu() && s.menu()->gameObject()->activeInHierarchy());
}

TEST(CricketInnings, ATotalEqualToTheTargetIsNotAWinOneMoreIs) {
  CricketScene s(6);
  startSingle(s, "Good length");
  ASSERT_TRUE(s.toNextDelivery());
  // The target is replaced after play has started and before the ball is released, so 6 is in
  // force when the six is scored.
  s.gm()->nonTourneyRR = 6;
  ASSERT_TRUE(s.toRelease());
  s.swingAt(ST::Right, middleOf(s, ST::Right, HitData::HitType::sixRightFront));
  s.toEndOfDelivery();
  EXPECT_EQ(s.gm()->currentRuns(), 6);
  // 6 against a target of 6 leaves the innings open: the total has to be greater than the target,
  // not equal to it.
  EXPECT_FALSE(s.gm()->won);
  EXPECT_FALSE(s.gm()->gameIsOver);
  // The same kind of delivery has a window for two runs on the left side. It takes the total from
  // 6 to 8, past the target, and the innings is won on that ball.
  ball(s, ST::Left, HitData::HitType::twoLeftFielder);
  EXPECT_EQ(s.gm()->currentRuns(), 8);
  EXPECT_TRUE(s.gm()->won);
  ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().enableToShowWin); }, 3));
  EXPECT_TRUE(pitch::log::contains("advertisement: pause/complete interstitial requested"));
}

TEST(CricketInnings, RunsGoToTheStrikerWhoKeepsStrikeAfterTwoThreeFourAndSix) {
  // A row pairs a delivery with a side and a hit that its windows contain; with a hit the delivery
  // does not offer, middleOf would report a missing window.
  struct Case {
    const char* delivery;
    ST side;
    HitData::HitType aim;
    int runs;
  };
  const Case cases[] = {
      {"Yorker", ST::Right, HitData::HitType::twoRightFielder, 2},
      {"Full on the stumps", ST::Right, HitData::HitType::threeRight, 3},
      {"Good length", ST::Right, HitData::HitType::fourRightWall, 4},
      {"Good length", ST::Right, HitData::HitType::sixRightFront, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.runs);
    // A new scene for each row puts the score, the card and the batting pair back to their start,
    // so the expected values are those of a single ball.
    CricketScene s(7);
    startSingle(s, c.delivery);
    ball(s, c.side, c.aim);
    EXPECT_EQ(s.gm()->currentRuns(), c.runs);
    // Three runs are no exception: although an odd number would normally change the batters' ends,
    // player 0 stays on strike and player 1 stays the partner.
    EXPECT_EQ(s.gm()->currentBatterIndex, 0);
    EXPECT_EQ(s.gm()->otherBatterIndex, 1);
    EXPECT_EQ(s.ui().batterPanels[0]->Runs(), c.runs);
    EXPECT_EQ(s.ui().batterPanels[1]->Runs(), 0);
    // Boundaries have counters of their own beside the runs: a four gives 4 runs, one four and no
    // six, while two or three runs leave both counters at 0.
    EXPECT_EQ(s.ui().batterPanels[0]->Fours(), c.runs == 4 ? 1 : 0);
    EXPECT_EQ(s.ui().batterPanels[0]->Sixes(), c.runs == 6 ? 1 : 0);
    EXPECT_EQ(textOf(s.ui().runsPerBowl[0]), std::to_string(c.runs));
    EXPECT_EQ(textOf(s.ui().currentBatterScore->shadowTarget), std::to_string(c.runs));
  }
}

// Two moments are checked: the end of the delivery, when the wicket and its reason are recorded,
// and the next batting card, when the new pair is in place.
TEST(CricketInnings, AMissedBallAtTheStumpsIsWicketHitAndTheNextBatterComesIn) {
  CricketScene s(8);
  startSingle(s, "Full on the stumps");
  ball(s);
  EXPECT_TRUE(s.gm()->playerTeam()->players[0].isOut);
  EXPECT_TRUE(pitch::log::contains("advertisement: level-failed interstitial requested"));
  // The broken wicket has to be checked before waiting for the card, because by then the picture
  // is back to the normal one, as the last line of the test expects.
  EXPECT_EQ(s.ui().wicketImage->sprite, s.ui().wicketHit);
  const std::string bowler = s.gm()->currentBowler()->name;
  EXPECT_EQ(textOf(s.ui().batterPanels[0]->tOutReason), "Wicket hit by " + bowler);
  EXPECT_EQ(textOf(s.ui().batterPanels[0]->tFOW), "0");
  // The survivor takes strike and the third batter comes in as the non-striker.
  ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().batOrderDisplayControl); }));
  // With player 0 out, player 1 moves from partner to striker and player 2 fills the empty place,
  // so the pair 0 and 1 becomes 1 and 2.
  EXPECT_EQ(s.gm()->currentBatterIndex, 1);
  EXPECT_EQ(s.gm()->otherBatterIndex, 2);
  EXPECT_EQ(textOf(s.ui().numberOut), "1");
  EXPECT_TRUE(s.ui().batterPanels[0]->colorThisToShowOutStatus->color == s.ui().outColor);
  EXPECT_EQ(s.ui().wicketImage->sprite, s.ui().wicketNormal);
}

// The delivery is the one that bowls the batter in the test above when it is left alone, so the
// swing is what saves the wicket here.
TEST(CricketInnings, AWicketBallStruckBeforeItsTimeTakesNoWicket) {
  CricketScene s(9);
  startSingle(s, "Full on the stumps");
  ball(s, ST::Right, HitData::HitType::sixRightFront);
  EXPECT_FALSE(s.gm()->playerTeam()->players[0].isOut);
  EXPECT_EQ(s.ui().wicketImage->sprite, s.ui().wicketNormal);
  // Such a check on an absent line holds only if the log no longer has the lines of earlier tests
  // when this scene starts, as the test before this one logs the same request.
  EXPECT_FALSE(pitch::log::contains("advertisement: level-failed interstitial requested"));
  EXPECT_EQ(s.gm()->currentRuns(), 6);
}

TEST(CricketInnings, ASwingOutsideEveryWindowOrToTheWrongSideIsAMiss) {
  // The times are those at which the bat would meet the ball, not those of the touch.
  struct Case {
    const char* delivery;
    ST side;
    double after;  // seconds after the release
  };
  const Case cases[] = {
      {"Good length", ST::Right, 0.3}, {"Good length", ST::Left, 1.2}, {"Wide outside off", ST::Left, 0.8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.delivery << " at " << c.after);
    CricketScene s(10);
    startSingle(s, c.delivery);
    ASSERT_TRUE(s.toNextDelivery());
    ASSERT_TRUE(s.toRelease());
    // swingAt takes the length of the swing up to contact off the time given. If that moment has
    // already passed it taps at once and contact comes later than asked, so an early case needs a
    // time longer than the swing's lead.
    s.swingAt(c.side, c.after);
    s.toEndOfDelivery();
    // The extra seconds after the end of the delivery give a late run or wicket time to show
    // before the score is checked.
    s.seconds(2.5);
    EXPECT_FALSE(s.gm()->pitchWasHit);
    EXPECT_EQ(s.gm()->currentRuns(), 0);
    EXPECT_FALSE(s.gm()->playerTeam()->players[0].isOut);
    EXPECT_EQ(textOf(s.ui().currentRuns), "0");
  }
}

TEST(CricketInnings, OneSwingPerBallTheFirstSideCounts) {
  CricketScene s(11);
  startSingle(s, "Good length");
  ASSERT_TRUE(s.toNextDelivery());
  ASSERT_TRUE(s.toRelease());
  // Tapped directly and not through swingAt, because the test is about which side counts and not
  // about when the bat meets the ball.
  s.tap(s.swingButton(ST::Right));
  EXPECT_EQ(s.gm()->batter->CurrentAnimationName(), "SwingRight");
  EXPECT_FALSE(CricketScene::shown(s.ui().gameplayDisplayControl)) << "the controls go once a swing is made";
  // The other side's key does nothing more this ball.
  pitch::input::pushKey("left", true);
  s.frames(1);
  pitch::input::pushKey("left", false);
  s.frames(1);
  EXPECT_EQ(s.gm()->currentStrike, ST::Right);
  // The right swing may have finished by now and given way to another animation, so this rules out
  // the left swing and does not name the one that is playing.
  EXPECT_NE(s.gm()->batter->CurrentAnimationName(), "SwingLeft");
}

TEST(CricketInnings, ASingleMatchWithoutAChosenOpponentNeverFacesTheUsersTeam) {
  for (uint64_t seed = 1; seed <= 16; ++seed) {
    CricketScene s(seed);
    ASSERT_TRUE(s.loaded());
    // Past seed 8 the teams file left sides out: three teams, none at the indices 3 to 13.
    const bool shortList = seed > 8;
    if (shortList) TeamData::single->teams.resize(3);
    const int team = static_cast<int>(seed % (shortList ? 3 : 14));
    s.chooseBatting(team);
    s.pressPlay();
    EXPECT_TRUE(s.gm()->inningsRunning()) << "seed " << seed;
    const int opponent = s.gm()->fieldTeamIndex;
    EXPECT_NE(opponent, team) << "seed " << seed;
    EXPECT_GE(opponent, 0);
    EXPECT_LE(opponent, 13);
    EXPECT_TRUE(TeamData::single->team(opponent)) << "seed " << seed;
  }
}

TEST(CricketInnings, AnOpponentChosenAsTheBattingSideIsNoOpponent) {
  CricketScene s(21);
  ASSERT_TRUE(s.loaded());
  s.chooseFielding(3);
  s.chooseBatting(3);
  s.frames(1);
  EXPECT_EQ(textOf(s.menu()->fieldingChoice), "Opponent: random");
  s.pressPlay();
  ASSERT_TRUE(s.gm()->inningsRunning());
  EXPECT_NE(s.gm()->fieldTeamIndex, 3) << "no side plays itself";
  EXPECT_TRUE(TeamData::single->team(s.gm()->fieldTeamIndex));
}

TEST(CricketInnings, ALostTournamentInningsIsRecordedBeforeTheSceneReloads) {
  CricketScene s(12);
  ASSERT_TRUE(s.loaded());
  s.chooseBatting(2);
  s.chooseMode(true);
  // An innings of no overs is over at its first check: a quick loss.
  s.gm()->oversPerGame = 0;
  s.pressPlay();
  // A tournament innings waits behind the panel between matches, and the loss can come only after
  // that panel has been tapped away.
  ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().betweenPoolMatchesEnable); }));
  s.seconds(0.3);
  s.tapScreen();
  ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().enableToShowLoss); }));
  const int loads = s.scenes()->loadCount();
  s.seconds(0.3);
  s.tapScreen();
  EXPECT_EQ(s.scenes()->loadCount(), loads + 1);
  // These are static members, so they outlive the objects of the scene that was reloaded; reading
  // them now shows that the result was stored before the old scene went.
  EXPECT_EQ(TournamentManager::losses, 1);
  EXPECT_EQ(TournamentManager::wins, 0);
  EXPECT_EQ(TournamentManager::currentGameInSeries, 1);
  EXPECT_EQ(TournamentManager::playerTeam, 2);
}

// The first target is 8, so one six is not enough (6) and the second wins (12). The next innings
// then asks for 9.
TEST(CricketInnings, AWonTournamentInningsLeadsStraightIntoTheNextOne) {
  CricketScene s(13);
  ASSERT_TRUE(s.loaded());
  s.onlyDelivery("Good length");
  s.chooseBatting(0);
  s.chooseMode(true);
  s.pressPlay();
  ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().betweenPoolMatchesEnable); }));
  // Kept because the same manager goes on to the next match and its index is overwritten with the
  // new opponent.
  const int firstOpponent = s.gm()->fieldTeamIndex;
  EXPECT_EQ(textOf(s.ui().requiredRuns), "8");
  s.seconds(0.3);
  s.tapScreen();
  ball(s, ST::Right, HitData::HitType::sixRightFront);
  ball(s, ST::Right, HitData::HitType::sixRightFront);
  EXPECT_TRUE(s.gm()->won);
  ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().enableToShowWin); }, 5));
  const int loads = s.scenes()->loadCount();
  s.seconds(0.3);
  s.tapScreen();
  // This is where a win differs from a loss: the scene stays, so the new opponent, the new target
  // and the cleared score below come from the running scene resetting itself.
  EXPECT_EQ(s.scenes()->loadCount(), loads) << "no reload after a won tournament innings";
  EXPECT_TRUE(CricketScene::shown(s.ui().betweenPoolMatchesEnable));
  EXPECT_EQ(TournamentManager::wins, 1);
  EXPECT_NE(s.gm()->fieldTeamIndex, firstOpponent);
  EXPECT_EQ(textOf(s.ui().requiredRuns), "9");
  EXPECT_EQ(textOf(s.ui().numberGameWins), "1");
  EXPECT_EQ(textOf(s.ui().currentRuns), "0");
}

TEST(CricketInnings, TheMainMenuLeadsToTheCricketSceneAndItsMenuButtonBack) {
  CricketScene s(14, false, "MainMenu");
  ASSERT_TRUE(s.loaded());
  // Past the menu's loading overlay and its first-visit instructions, to the choice of games.
  s.seconds(3.2);
  s.tap(s.world().find("Canvas/Instructions/Card/GotIt"));
  s.tap(s.world().find("Canvas/Home/Play"));
  s.seconds(0.3);
  s.tap(s.world().find("Canvas/SelectToPlayPanel/Cricket"));
  EXPECT_EQ(pitch::SceneManager::activeSceneName(), "MainMenu");  // the loading overlay shows first
  // The limit is just over the time the loading overlay takes, so a slower change of scene fails;
  // the 2.1 s for the way back works the same way.
  ASSERT_TRUE(s.until([] { return pitch::SceneManager::activeSceneName() == "Cricket"; }, 3.1));
  ASSERT_NE(s.gm(), nullptr);
  // The menu button shows its overlay and goes back two seconds later.
  s.tap(s.world().find("Canvas/MenuButton"));
  EXPECT_EQ(pitch::SceneManager::activeSceneName(), "Cricket");
  EXPECT_TRUE(s.world().find("Canvas/MenuLoading"));
  ASSERT_TRUE(s.until([] { return pitch::SceneManager::activeSceneName() == "MainMenu"; }, 2.1));
}

TEST(CricketInnings, AWholeTournamentRunsFromThePoolsToTheChampionsPanel) {
  CricketScene s(15);
  ASSERT_TRUE(s.loaded());
  s.onlyDelivery("Good length");
  // One six wins every innings, so the series is quick to play through.
  s.tournament()->runsRequiredProgression.assign(10, 1);
  s.chooseBatting(5);
  s.chooseMode(true);
  s.pressPlay();
  int innings = 0;
  bool sawBracket = false;
  // The bound stops a tournament that never reaches its last panel; a full run leaves through the
  // break after nine innings.
  while (innings < 12) {
    UIInfo& ui = s.ui();
    ASSERT_TRUE(s.until([&] {
      return CricketScene::shown(ui.betweenPoolMatchesEnable) || CricketScene::shown(ui.betweenFinalsMatchesEnable) ||
             CricketScene::shown(ui.enableToShowCompleteVictory);
    })) << "after innings "
        << innings;
    // Checked before the tap and the ball, since no innings follows the champions' panel. Leaving
    // here also keeps that panel up for the final tap of the test.
    if (CricketScene::shown(ui.enableToShowCompleteVictory)) break;
    if (CricketScene::shown(ui.betweenFinalsMatchesEnable)) {
      sawBracket = true;
      // The list of quarter-finals keeps its four entries through the semi-final and the final, so
      // this holds at each finals panel.
      EXPECT_EQ(s.tournament()->quarterFinals.size(), 4u);
      EXPECT_NE(s.gm()->fieldTeamIndex, 5);
    }
    s.seconds(0.3);
    s.tapScreen();
    ball(s, ST::Right, HitData::HitType::sixRightFront);
    ASSERT_TRUE(s.gm()->won) << "innings " << innings;
    ASSERT_TRUE(s.until([&] { return CricketScene::shown(ui.enableToShowWin); }, 5));
    s.seconds(0.3);
    s.tapScreen();
    ++innings;
  }
  EXPECT_EQ(innings, 9) << "six pool innings, a quarter-final, a semi-final and the final";
  EXPECT_TRUE(sawBracket);
  EXPECT_TRUE(TournamentManager::WonTourney());
  // The draw decides which side of the final the player's team is on, so its name may be in either
  // place.
  EXPECT_EQ(textOf(s.tournament()->uiStuff.finalBracket.teamName1) == s.gm()->playerTeam()->name ||
                textOf(s.tournament()->uiStuff.finalBracket.teamName2) == s.gm()->playerTeam()->name,
            true);
  const int loads = s.scenes()->loadCount();
  s.seconds(0.3);
  s.tapScreen();
  EXPECT_EQ(s.scenes()->loadCount(), loads + 1) << "the champions' panel leads back to the side choice";
}

TEST(CricketInnings, TheInningsEndsWhenFewerThanTwoBattersAreLeft) {
  CricketScene s(16);
  startSingle(s, "Full on the stumps");
  // All but the openers are out already; bowling the striker leaves one batter.
  std::vector<Player1>& players = s.gm()->playerTeam()->players;
  // The flags are set directly, without wickets being played, and the openers at 0 and 1 are left
  // in.
  for (size_t i = 2; i < players.size(); ++i) players[i].isOut = true;
  ball(s);
  ASSERT_TRUE(s.until([&] { return s.gm()->gameIsOver; }, 5));
  // One wicket fell in play, yet the display counts all who are out, so the number comes from the
  // players' flags. With 11 players it reads "10".
  EXPECT_EQ(textOf(s.ui().numberOut), std::to_string(players.size() - 1));
  EXPECT_EQ(textOf(s.ui().currentBatter), players[0].name) << "no partner: the displayed batters stay";
  ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().enableToShowLoss); }, 3));
}

// A side given in content without its batting order (the teams file leaves such a side out):
// the innings ends at once, to the result, instead of changing batters within one frame for ever.
TEST(CricketInnings, ASideWithoutBattersEndsItsInningsInsteadOfSpinning) {
  for (size_t batters : {size_t{0}, size_t{1}}) {
    SCOPED_TRACE(batters);
    CricketScene s(18);
    ASSERT_TRUE(s.loaded());
    TeamData::single->teams[0].players.resize(batters);
    s.chooseBatting(0);
    s.chooseFielding(1);
    s.pressPlay();
    ASSERT_TRUE(s.until([&] { return s.gm()->gameIsOver; }, 5));
    ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().enableToShowLoss); }, 3));
    EXPECT_EQ(s.gm()->ballsThrown, 0);
  }
}

// Bowling content that cannot bowl (no deliveries, no ball, no bowler, a "Pitch" animation that
// never releases) still ends every delivery, with a line in the log saying what is missing: the
// innings runs its 24 balls to the result.
TEST(CricketInnings, BowlingContentThatCannotBowlStillEndsEveryDelivery) {
  struct Case {
    const char* what;
    void (*spoil)(CricketScene&);
    const char* logged;
  };
  const Case cases[] = {
      {"no deliveries", [](CricketScene& s) { s.gm()->pitchData->pitches.clear(); }, "no deliveries to choose from"},
      {"no ball", [](CricketScene& s) { s.gm()->ball = nullptr; }, "the scene has no ball"},
      {"no bowler", [](CricketScene& s) { s.gm()->pitcher = nullptr; }, "has not left the bowler's hand"},
      {"no release in the animation",
       [](CricketScene& s) {
         for (kit::SpriteAnimation& a : s.gm()->pitcher->sheet->animations)
           std::erase_if(a.messages, [](const kit::AnimatedSpriteMessage& m) { return m.message == "PitchNow"; });
       },
       "has not left the bowler's hand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CricketScene s(19);
    ASSERT_TRUE(s.loaded());
    c.spoil(s);
    startSingle(s);
    int balls = 0;
    while (s.toNextDelivery() && balls < 30) {
      ++balls;
      s.toEndOfDelivery();
    }
    EXPECT_EQ(balls, 24);
    EXPECT_EQ(s.gm()->ballsThrown, 24);
    EXPECT_EQ(textOf(s.ui().overStatus), "4.0");
    EXPECT_TRUE(s.until([&] { return CricketScene::shown(s.ui().enableToShowLoss); }, 5));
    EXPECT_TRUE(pitch::log::contains(c.logged));
  }
}

TEST(CricketInnings, TheCardShowsOnlyTheChosenTeamsBatters) {
  CricketScene s(17);
  ASSERT_TRUE(s.loaded());
  std::vector<Team>& teams = TeamData::single->teams;
  // Every shipped side bats eleven; one is cut short here to leave rows unfilled.
  teams[3].players.resize(8);
  const auto largest = std::max_element(
      teams.begin(), teams.end(), [](const Team& a, const Team& b) { return a.players.size() < b.players.size(); });
  const auto smallest = std::min_element(
      teams.begin(), teams.end(), [](const Team& a, const Team& b) { return a.players.size() < b.players.size(); });
  ASSERT_LT(smallest->players.size(), largest->players.size());
  ASSERT_GE(s.ui().batterPanels.size(), largest->players.size());
  s.chooseBatting(static_cast<int>(largest - teams.begin()));
  s.chooseBatting(static_cast<int>(smallest - teams.begin()));
  for (size_t i = 0; i < s.ui().batterPanels.size(); ++i) {
    BatterPanel* row = s.ui().batterPanels[i].get();
    EXPECT_EQ(row->gameObject()->activeSelf(), i < smallest->players.size()) << "row " << i;
    if (i < smallest->players.size()) {
      EXPECT_EQ(textOf(row->tName), smallest->players[i].name);
    }
  }
}
