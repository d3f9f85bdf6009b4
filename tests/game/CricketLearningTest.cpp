// What a newcomer to the cricket innings is shown on the real scene: the striker large in the
// batting view on both screen shapes with the batting card clear of him, the card gone at a tap
// anywhere, the timing cue's word for each part of a delivery's windows, the kind of a dismissal
// on the card, the wicket in the over's strip and the pool table of a tournament.

#include <algorithm>
#include <string>

#include "cricket/PoolTable.h"
#include "cricket/StrikeMeter.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/CricketScene.h"

using namespace cricket;
using crickettest::CricketScene;
using crickettest::textOf;
using ST = Pitch::StrikeType;

namespace {

void startSingle(CricketScene& s, const std::string& only) {
  ASSERT_TRUE(s.loaded());
  s.onlyDelivery(only);
  s.chooseBatting(0);
  s.chooseFielding(1);
  s.pressPlay();
  ASSERT_TRUE(s.gm()->inningsRunning());
}

StrikeMeter* meter(CricketScene& s) { return s.gm()->strikeMeter.get(); }

std::string cueOf(CricketScene& s) {
  StrikeMeter* m = meter(s);
  return m && m->cueBox && m->cueBox->activeInHierarchy() ? textOf(m->cue) : std::string("<no cue>");
}

// The striker's frame on the screen, in pixels: the sprite cell's box, narrowed to its middle
// half where the figure stands.
pitch::Rect strikerOnScreen(CricketScene& s) {
  const pitch::Camera* cam = pitch::Camera::main();
  const pitch::Bounds b = s.gm()->batter->getComponent<pitch::SpriteRenderer>()->bounds();
  const pitch::Vec3 lo = cam->worldToScreenPoint(b.min()), hi = cam->worldToScreenPoint(b.max());
  const float w = std::fabs(hi.x - lo.x), h = std::fabs(hi.y - lo.y);
  return {std::min(lo.x, hi.x) + w / 4, std::min(lo.y, hi.y), w / 2, h};
}

bool overlap(const pitch::Rect& a, const pitch::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

TEST(CricketLearning, TheStrikerStandsLargeAndTheCardKeepsClearOfHimOnBothShapes) {
  for (const pitch::Vec2 size : {pitch::Vec2{1280, 720}, pitch::Vec2{1560, 720}}) {
    SCOPED_TRACE(size.x);
    CricketScene s(21);
    pitch::Screen::setSize(static_cast<int>(size.x), static_cast<int>(size.y));
    startSingle(s, "Good length");
    ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().batOrderDisplayControl); }));
    s.frames(2);
    const pitch::Rect striker = strikerOnScreen(s);
    // The figure's cell stood 134 pixels tall in the old wide view of the whole ground.
    EXPECT_GT(striker.height, 2 * 134.0f);
    EXPECT_GT(striker.y + striker.height, size.y * 0.4f) << "on the screen, not below it";
    EXPECT_LT(striker.y, size.y * 0.6f);
    auto* card = s.ui().batOrderDisplayControl->getComponent<pitch::ui::RectTransform>();
    EXPECT_FALSE(overlap(card->screenRect(), striker)) << "the card covers the striker";
    // Neither swing key covers him once the card is tapped away.
    s.seconds(0.25);
    s.tapScreen();
    ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().gameplayDisplayControl); }, 2));
    // Nor do the swing keys (2.5 x 1.4 units at 100 pixels a unit) cover him or a fielder in view.
    const pitch::Camera* cam = pitch::Camera::main();
    std::vector<pitch::Vec3> fielders;
    for (const pitch::Transform* f : s.world().find("Fielders")->transform()->children())
      fielders.push_back(cam->worldToScreenPoint(f->position() + pitch::Vec3{0, 1, 0}));
    for (ST side : {ST::Left, ST::Right}) {
      pitch::Vec2 at;
      ASSERT_TRUE(kit::TouchProjector::screenPointOf(s.swingButton(side), at));
      const pitch::Rect key{at.x - 125, at.y - 70, 250, 140};
      EXPECT_FALSE(overlap(key, striker));
      for (const pitch::Vec3& f : fielders) EXPECT_FALSE(f.z > 0 && key.contains({f.x, f.y})) << f.x << "," << f.y;
    }
  }
  pitch::Screen::setSize(1280, 720);
}

TEST(CricketLearning, ATapAnywhereTakesTheCardAwayAndTheNextBallComes) {
  const pitch::Vec2 taps[] = {{640, 300}, {20, 20}, {1260, 700}, {900, 360}};
  for (const pitch::Vec2 at : taps) {
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
    CricketScene s(22);
    startSingle(s, "Good length");
    ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().batOrderDisplayControl); }));
    s.seconds(0.25);
    s.tap(at);
    EXPECT_FALSE(CricketScene::shown(s.ui().batOrderDisplayControl));
    EXPECT_TRUE(s.until([&] { return CricketScene::shown(s.ui().gameplayDisplayControl); }, 1));
    EXPECT_TRUE(s.toRelease()) << "the bowler runs in";
  }
}

TEST(CricketLearning, EachPartOfTheWindowsGivesItsTimingWord) {
  struct Case {
    const char* delivery;
    ST side;
    double after;  // seconds after the release that the bat meets the ball
    const char* word;
    bool wrongSide;
  };
  // Good length: perfect 0.743-0.823, good 0.693-0.873; wide outside off answers only a swing
  // to the right.
  const Case cases[] = {
      {"Good length", ST::Right, 0.55, "EARLY", false},   {"Good length", ST::Right, 0.71, "GOOD", false},
      {"Good length", ST::Left, 0.78, "PERFECT!", false}, {"Good length", ST::Right, 0.85, "GOOD", false},
      {"Good length", ST::Right, 1.05, "LATE", false},    {"Wide outside off", ST::Left, 0.80, "PERFECT!", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.delivery << " at " << c.after);
    CricketScene s(23);
    startSingle(s, c.delivery);
    ASSERT_TRUE(s.toNextDelivery());
    EXPECT_EQ(cueOf(s), "<no cue>");
    ASSERT_TRUE(s.toRelease());
    EXPECT_TRUE(meter(s)->showing()) << "the zones are up while the ball comes";
    s.swingAt(c.side, c.after);
    ASSERT_TRUE(s.until([&] { return cueOf(s) != "<no cue>"; }, 1.5));
    EXPECT_EQ(cueOf(s), c.word);
    EXPECT_EQ(meter(s)->noteBox->activeInHierarchy(), c.wrongSide);
    s.toEndOfDelivery();
  }
}

TEST(CricketLearning, ASwingBeforeTheReleaseIsEarlyAndTheZonesFillFromTheRelease) {
  CricketScene s(24);
  startSingle(s, "Good length");
  ASSERT_TRUE(s.toNextDelivery());
  s.tap(s.swingButton(ST::Right));
  ASSERT_TRUE(s.until([&] { return cueOf(s) != "<no cue>"; }, 1));
  EXPECT_EQ(cueOf(s), "EARLY");
  s.toEndOfDelivery();
  // Left alone, the next ball's bar runs from empty at the release toward full.
  ASSERT_TRUE(s.toNextDelivery());
  ASSERT_TRUE(s.toRelease());
  EXPECT_LT(meter(s)->fillAmount(), 0.1f);
  s.seconds(0.4);
  const float later = meter(s)->fillAmount();
  EXPECT_GT(later, 0.3f);
  EXPECT_LT(later, 1.0f);
}

TEST(CricketLearning, TheCardNamesTheKindOfDismissalAndTheOverShowsTheWicket) {
  struct Case {
    const char* delivery;
    ST side;
    HitData::HitType aim;  // NONE: no swing
    const char* prefix;
  };
  const Case cases[] = {
      {"Good length", ST::Left, HitData::HitType::outLeft, "Caught off "},
      {"Full on the stumps", ST::Either, HitData::HitType::NONE, "Wicket hit by "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delivery);
    CricketScene s(25);
    startSingle(s, c.delivery);
    ASSERT_TRUE(s.toNextDelivery());
    ASSERT_TRUE(s.toRelease());
    if (c.aim != HitData::HitType::NONE) {
      const Pitch* p = s.gm()->currentPitch();
      double at = -1;
      for (double t = 0; t < 1.5 && at < 0; t += 0.002)
        if (p->hitAt(c.side, static_cast<float>(t)) == c.aim) at = t + 0.02;
      ASSERT_GT(at, 0);
      s.swingAt(c.side, at);
    }
    s.toEndOfDelivery();
    s.seconds(0.1);
    ASSERT_TRUE(s.gm()->playerTeam()->players[0].isOut);
    const std::string bowler = s.gm()->currentBowler()->name;
    EXPECT_EQ(textOf(s.ui().batterPanels[0]->tOutReason), c.prefix + bowler);
    EXPECT_EQ(textOf(s.ui().runsPerBowl[0]), "W");
    for (size_t i = 1; i < s.ui().runsPerBowl.size(); ++i) EXPECT_EQ(textOf(s.ui().runsPerBowl[i]), "-");
  }
}

TEST(CricketLearning, ThePoolTableCountsThePoolsGamesAfterAFewTournamentInnings) {
  CricketScene s(27);
  ASSERT_TRUE(s.loaded());
  s.onlyDelivery("Good length");
  s.tournament()->runsRequiredProgression.assign(10, 1);  // one six wins an innings
  s.chooseBatting(2);
  s.chooseMode(true);
  s.pressPlay();
  auto* table = s.world().findObjectOfType<PoolTable>();
  ASSERT_NE(table, nullptr);
  for (int innings = 0; innings <= 5; ++innings) {
    SCOPED_TRACE(innings);
    UIInfo& ui = s.ui();
    ASSERT_TRUE(s.until([&] { return CricketScene::shown(ui.betweenPoolMatchesEnable); }));
    s.frames(1);
    // Every team of the pool has a row; the user's shows every innings won so far.
    const pitch::Transform* rows = table->rows->transform();
    int shownRows = 0, userRow = -1, won = 0, lost = 0;
    for (const pitch::Transform* child : rows->children()) {
      const pitch::GameObject* row = child->gameObject();
      if (!row->activeSelf()) continue;
      auto cell = [&](const char* name) {
        return row->transform()->find(name)->gameObject()->getComponent<pitch::ui::Text>()->text;
      };
      if (cell("Name") == s.gm()->playerTeam()->name) {
        userRow = shownRows;
        EXPECT_EQ(cell("P"), std::to_string(innings));
        EXPECT_EQ(cell("W"), std::to_string(innings));
        EXPECT_EQ(cell("L"), "0");
      }
      EXPECT_LE(std::stoi(cell("P")), innings) << "no team has played more rounds than there were";
      EXPECT_GE(std::stoi(cell("P")), innings - 1) << cell("Name") << ": a team rests one round at most";
      won += std::stoi(cell("W"));
      lost += std::stoi(cell("L"));
      ++shownRows;
    }
    EXPECT_EQ(shownRows, 7);
    EXPECT_EQ(won, lost) << "every game has a winner and a loser";
    EXPECT_EQ(won, 3 * innings) << "the user's game and two of the others' every round";
    ASSERT_GE(userRow, 0);
    EXPECT_EQ(textOf(table->place), "Your place: " + std::to_string(userRow + 1) + " of 7");
    s.seconds(0.3);
    s.tapScreen();
    ASSERT_TRUE(s.toNextDelivery());
    ASSERT_TRUE(s.toRelease());
    const Pitch* p = s.gm()->currentPitch();
    s.swingAt(ST::Right, (p->perfectWindow().min + p->perfectWindow().max) / 2);
    s.toEndOfDelivery();
    ASSERT_TRUE(s.gm()->won);
    ASSERT_TRUE(s.until([&] { return CricketScene::shown(ui.enableToShowWin); }, 5));
    s.seconds(0.3);
    s.tapScreen();
  }
}
