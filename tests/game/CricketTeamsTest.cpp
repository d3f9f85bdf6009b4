// The cricket teams file, the team pickers, the batting card's rows and their numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "cricket/BatterPanel.h"
#include "cricket/NumberText.h"
#include "cricket/TeamData.h"
#include "cricket/TeamListPanel.h"
#include "cricket/TipsTeller.h"
#include "cricket/UIInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/services/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace cricket;

namespace {

// Gives each test a fresh process and an empty, silent log, so a warning count starts at nought.
// The parsing tests feed text to TeamData::Parse and check both the teams and the log, as a bad
// line shows up as a warning rather than a failure. The later tests build small worlds by hand,
// with no scene loaded, and check the components through their fields and texts.
class CricketTeams : public ::testing::Test {
 protected:
  // The log is cleared last, so nothing written during the reset is counted by warnings().
  void SetUp() override {
    pitch::resetProcessState();
    pitch::log::setEcho(false);
    pitch::log::clear();
  }
  // Counts the lines at Warning level since the last clear. A test that loops over cases has to
  // clear the log for each one, or earlier warnings add up.
  static int warnings() {
    int n = 0;
    for (const pitch::LogLine& l : pitch::log::lines()) n += l.level == pitch::LogLevel::Warning;
    return n;
  }
};

// Takes the expected colour in the file's 0 to 255 scale and compares it with the parsed 0 to 1
// scale. The tolerance of 1e-4 is far below one step of 1/255, about 0.0039, so a value off by one
// fails. Alpha has to be exactly 1.
bool near(pitch::Color c, float r, float g, float b) {
  return std::fabs(c.r - r / 255) < 1e-4f && std::fabs(c.g - g / 255) < 1e-4f && std::fabs(c.b - b / 255) < 1e-4f &&
         c.a == 1;
}

}  // namespace

TEST_F(CricketTeams, AWellFormedFileGivesItsTeamsInOrder) {
  // Each team leaves out or repeats something different: the first has no sleeve or skin, the
  // second no skill, and the third gives its skill twice. The header holds both a skill and a full
  // stop, to show that nothing counts before the first # line.
  const char* file =
      "Header lines before the first team, even with Skill-5 and a full stop., change nothing\n"
      "#West Indies/WI\n"
      "Skill-80\n"
      "  Jersey- 255, 0, 0\n"
      "    A. First\n"
      "    B. Second\n"
      "\n"
      "#England\n"
      "Sleeve-250,200,0\n"
      "Jersey-0,40,160\n"
      "Skin-200,150,100,99\n"
      "1. C. Third\n"
      "D. Fourth\n"
      "#Jamaica\n"
      "Jersey-10,20,30\n"
      "Sleeve-1,2,3\n"
      "Skill-  60  \n"
      "Skill-65\n"
      "not a player line\n"
      "E. Fifth\n"
      "F. Sixth\n";
  const std::vector<Team> teams = TeamData::Parse(file, "test");
  ASSERT_EQ(teams.size(), 3u);
  // Blank lines, the header and the line without a full stop are passed over in silence; only
  // malformed lines warn.
  EXPECT_EQ(warnings(), 0);

  EXPECT_EQ(teams[0].name, "West Indies");
  EXPECT_EQ(teams[0].shortName, "WI");
  EXPECT_EQ(teams[0].skill, 80);
  EXPECT_TRUE(near(teams[0].jersey, 255, 0, 0));
  EXPECT_TRUE(near(teams[0].sleeve, 255, 0, 0)) << "sleeves take the jersey colour";
  // With no skin line the colour stays white.
  EXPECT_TRUE(teams[0].skin == pitch::Color(1, 1, 1, 1));
  ASSERT_EQ(teams[0].players.size(), 2u);
  EXPECT_EQ(teams[0].players[0].name, "A. First");
  EXPECT_EQ(teams[0].players[1].name, "B. Second");

  EXPECT_EQ(teams[1].name, "England");
  // Without a part after the slash, the short name is the first three letters in capitals: England
  // gives ENG.
  EXPECT_EQ(teams[1].shortName, "ENG");
  // A team with no skill line gets 100.
  EXPECT_EQ(teams[1].skill, 100);
  EXPECT_TRUE(near(teams[1].sleeve, 250, 200, 0)) << "a sleeve line before the jersey stays";
  // The skin line has a fourth part, 99, which is accepted but ignored: near() still finds an
  // alpha of 1.
  EXPECT_TRUE(near(teams[1].skin, 200, 150, 100));
  ASSERT_EQ(teams[1].players.size(), 2u);
  EXPECT_EQ(teams[1].players[0].name, "1. C. Third") << "the full stop after a number counts";

  EXPECT_EQ(teams[2].shortName, "JAM");
  EXPECT_TRUE(near(teams[2].sleeve, 1, 2, 3)) << "a sleeve line after the jersey wins";
  EXPECT_EQ(teams[2].skill, 65) << "the later line overrides";
  // The line without a full stop between the skills and the batters adds nobody.
  EXPECT_EQ(teams[2].players.size(), 2u);
}

// Lines are split at the newline alone, so a file with CRLF endings leaves the carriage return at
// the end of each name. Code that compares or shows such names has to expect it. The skill and the
// last colour part still parse with the return behind them.
TEST_F(CricketTeams, CarriageReturnsStayInNamesButNotInNumbers) {
  const std::vector<Team> teams =
      TeamData::Parse("#India\r\nSkill-70\r\nJersey-0,0,255\r\n  A. Singh\r\n  B. Rao\r\n", "crlf");
  ASSERT_EQ(teams.size(), 1u);
  EXPECT_EQ(teams[0].name, "India\r");
  EXPECT_EQ(teams[0].shortName, "IND");
  EXPECT_EQ(teams[0].skill, 70);
  EXPECT_TRUE(near(teams[0].jersey, 0, 0, 255));
  EXPECT_EQ(teams[0].players[0].name, "A. Singh\r");
  EXPECT_EQ(warnings(), 0);
}

TEST_F(CricketTeams, AMalformedLineIsReportedWithItsNumberAndSkipped) {
  struct Case {
    const char* bad;  // the third line of a file whose first team is good
    int teams;        // teams read
    size_t playersOfFirst;
  };
  // Each bad line breaks one rule. The last has three parts as it should, but its third is beyond
  // the range of a 32-bit integer, so the overflow has to be caught rather than wrapped.
  const Case cases[] = {
      {"#UK", 2, 1},           // too short a name: the team and its lines are left out
      {".Smith", 2, 1},        // a batter line with nothing before its full stop
      {"Jersey-10,20", 2, 1},  // a colour needs three parts
      {"Sleeve-a,b,c", 2, 1},  // not numbers
      {"Skill-high", 2, 1},    // not a number
      {"Skin-1,2,99999999999", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad);
    pitch::log::clear();
    // The bad line is the fourth, counting from 1. Alpha already has two batters before it, so it
    // remains a valid side even when Zed is lost. After "#UK" Zed goes with the skipped team and
    // Alpha keeps 2; after any other bad line he joins Alpha and makes 3.
    const std::string file =
        std::string("#Alpha/ALP\n  A. Ash\n  Y. Yew\n") + c.bad + "\n  Z. Zed\n#Bravo\n  B. Birch\n  C. Cedar\n";
    const std::vector<Team> teams = TeamData::Parse(file, "bad.txt");
    EXPECT_EQ(warnings(), 1);
    EXPECT_TRUE(pitch::log::contains("bad.txt: line 4"));
    const bool teamLine = c.bad[0] == '#';
    ASSERT_EQ(static_cast<int>(teams.size()), teamLine ? 2 : 2);
    // The good lines round it still count; a skipped team line takes its batters with it.
    EXPECT_EQ(teams[0].players.size(), teamLine ? 2u : 3u);
    EXPECT_EQ(teams.back().name, "Bravo");
    EXPECT_EQ(teams.back().players.size(), 2u);
  }
}

// A side that could not bat is left out with the line that starts it, and a file of megabytes
// is read in bounds: at most so many teams, batters and bytes of a name.
TEST_F(CricketTeams, SidesThatCannotBatAndFilesBeyondBoundsAreCutWithALogLine) {
  const std::string many = [] {
    std::string f;
    for (size_t i = 0; i <= TeamData::kMaxTeams; ++i) f += "#Team" + std::to_string(i) + "\nA. One\nB. Two\n";
    return f;
  }();
  const std::string crowd = [] {
    std::string f = "#Crowd\n";
    for (size_t i = 0; i < TeamData::kMaxBatters + 5; ++i) f += "A. Batter" + std::to_string(i) + "\n";
    return f;
  }();
  // Three times the limit, and used for both the team and a batter, so both kinds of name are
  // checked against it.
  const std::string longName(3 * TeamData::kMaxNameBytes, 'n');
  struct Case {
    std::string file;
    std::vector<std::string> teams;  // the names kept, or empty to count only
    size_t count;
    std::string says;  // in the one warning
  };
  // A side with too few batters is reported at the line that starts it, though this is known only
  // when the next team or the end of the file is reached. The case ending in "#Last" covers the
  // end of the file.
  const Case cases[] = {
      {"#Alpha\nA. Ash\nB. Birch\n#Empty\nSkill-50\n#Bravo\nC. Cedar\nD. Dun\n",
       {"Alpha", "Bravo"},
       2,
       "line 4: team \"Empty\" has 0 batters, and an innings needs two; the team is left out"},
      {"#Alpha\nA. Ash\nB. Birch\n#Lonely\nA. Alone\n", {"Alpha"}, 1, "line 4: team \"Lonely\" has 1 batter,"},
      {"#Alpha\nA. Ash\nB. Birch\n#Last\n", {"Alpha"}, 1, "line 4: team \"Last\" has 0 batters"},
      {many, {}, TeamData::kMaxTeams, "line 301: more than 100 teams; this one and the rest of the file are left out"},
      {crowd, {"Crowd"}, 1, "line 102: team \"Crowd\" has 100 batters already"},
      {"#" + longName + "\nA. Ash\nB. " + longName + "\n",
       {longName.substr(0, TeamData::kMaxNameBytes)},
       1,
       "line 1: a name longer than 64 bytes is cut"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    pitch::log::clear();
    const std::vector<Team> teams = TeamData::Parse(c.file, "teams.txt");
    ASSERT_EQ(teams.size(), c.count);
    // Cases with an empty list skip this loop and rely on the count alone.
    for (size_t i = 0; i < c.teams.size(); ++i) EXPECT_EQ(teams[i].name, c.teams[i]);
    for (const Team& t : teams) {
      EXPECT_GE(t.players.size(), 2u);
      EXPECT_LE(t.players.size(), TeamData::kMaxBatters);
      for (const Player1& p : t.players) EXPECT_LE(p.name.size(), TeamData::kMaxNameBytes);
    }
    EXPECT_TRUE(pitch::log::contains("cricket teams teams.txt: " + c.says)) << pitch::log::lines().front().text;
    EXPECT_LE(warnings(), 2) << "one line per cut, not one per line cut";
  }
}

TEST_F(CricketTeams, AnEmptyFileHasNoTeams) {
  EXPECT_TRUE(TeamData::Parse("", "empty").empty());
  EXPECT_TRUE(TeamData::Parse("\n\n", "blank").empty());
  EXPECT_EQ(warnings(), 0);
}

TEST_F(CricketTeams, TheShippedFileHoldsFourteenFullTeams) {
  pitch::Resources::setAssetsRoot(PITCHSIDE_ASSETS);
  pitch::World w;
  auto* data = w.createObject("Teams")->addComponent<TeamData>();
  data->readFrom = "Cricket/Teams";
  // Called by hand, since no frame is run here; readFrom has to be set before it, as this is where
  // the file is read.
  data->awake();
  EXPECT_EQ(warnings(), 0);
  ASSERT_GE(data->teams.size(), 14u);
  // Sets drop duplicates, so sizes equal to the number of teams at the end prove that each full
  // and short name is unique.
  std::set<std::string> names, shorts;
  for (const Team& t : data->teams) {
    SCOPED_TRACE(t.name);
    names.insert(t.name);
    shorts.insert(t.shortName);
    EXPECT_EQ(t.players.size(), 11u) << "eleven batters a side";
    EXPECT_GT(t.skill, 0);
    EXPECT_LE(t.skill, 100);
    EXPECT_EQ(t.jersey.a, 1) << "every team has a kit";
    EXPECT_LE(t.shortName.size(), 3u);
  }
  EXPECT_EQ(names.size(), data->teams.size());
  EXPECT_EQ(shorts.size(), data->teams.size());
  pitch::Resources::resetForTests();
}

namespace {

// A canvas with the list panel and a team panel template, over three teams given in code.
struct PickerFixture {
  pitch::World w;
  TeamListPanel* list = nullptr;
  explicit PickerFixture(int teams) {
    auto* data = w.createObject("Teams")->addComponent<TeamData>();
    for (int i = 0; i < teams; ++i) {
      Team t;
      t.name = "Team " + std::to_string(i);
      // Red rises by 0.1 a team, so a panel showing another team's colour is caught. It stays
      // within 0 to 1 for up to eleven teams.
      t.jersey = {0.1f * static_cast<float>(i), 0, 0, 1};
      data->teams.push_back(t);
    }
    // The fixture hands the list no other reference to these teams.
    TeamData::single = data;
    pitch::GameObject* canvas = w.createObject("Canvas");
    canvas->addComponent<pitch::ui::Canvas>();
    pitch::GameObject* row = w.createObject("Row", canvas->transform());
    auto* rowRect = row->addComponent<pitch::ui::RectTransform>();
    // With the pivot on the left edge, the panels' local x counts from the left end of the row.
    rowRect->pivot = {0, 0.5f};
    rowRect->sizeDelta = {300, 100};
    list = row->addComponent<TeamListPanel>();
    pitch::GameObject* tpl = w.createObject("Template", row->transform());
    auto* tplRect = tpl->addComponent<pitch::ui::RectTransform>();
    tplRect->anchorMin = tplRect->anchorMax = {0, 0.5f};
    tplRect->sizeDelta = {80, 90};
    auto* panel = tpl->addComponent<TeamPanel>();
    pitch::GameObject* name = w.createObject("Name", tpl->transform());
    panel->teamName = name->addComponent<pitch::ui::Text>();
    panel->setJerseyColor = tpl->addComponent<pitch::ui::Image>();
    list->teamPanelTemplate = panel;
    templateObject = tpl;
  }
  // Tests false once the object is destroyed, so a test can see that the template has gone.
  pitch::Ref<pitch::GameObject> templateObject;
};

}  // namespace

TEST_F(CricketTeams, ThePickerShowsTheTeamsLeftToRightInFileOrder) {
  PickerFixture f(4);
  // The list builds its panels as the world runs; the test never calls it directly.
  f.w.frame(0.02);
  f.w.frame(0.02);
  ASSERT_EQ(f.list->panels.size(), 4u);
  float lastX = -1e9f;
  for (int i = 0; i < 4; ++i) {
    TeamPanel* p = f.list->panels[static_cast<size_t>(i)].get();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->teamIndex, i);
    EXPECT_EQ(p->teamName->text, "Team " + std::to_string(i));
    EXPECT_FLOAT_EQ(p->setJerseyColor->color.r, 0.1f * static_cast<float>(i));
    const float x = p->transform()->localPosition().x;
    // Each panel is 80 wide and placed by its centre: 40, 120, 200, 280. Four of them need 320,
    // more than the row's 300, so the spacing is not squeezed to fit.
    EXPECT_NEAR(x, 80.0f * static_cast<float>(i) + 40, 1e-3f);
    EXPECT_GT(x, lastX);
    lastX = x;
  }
  EXPECT_FALSE(f.templateObject) << "the template is gone";
}

TEST_F(CricketTeams, TheCardHasAnEqualRowForEveryBatterOfTheLargestTeam) {
  pitch::World w;
  pitch::GameObject* canvas = w.createObject("Canvas");
  canvas->addComponent<pitch::ui::Canvas>();
  pitch::GameObject* rows = w.createObject("Rows", canvas->transform());
  auto* container = rows->addComponent<pitch::ui::RectTransform>();
  container->sizeDelta = {1000, 440};
  pitch::GameObject* tpl = w.createObject("RowTemplate", rows->transform());
  auto* tplRect = tpl->addComponent<pitch::ui::RectTransform>();
  // The template covers the top tenth, which differs from the twelfth each row should get, so
  // anchors copied unchanged would fail below.
  tplRect->anchorMin = {0, 0.9f};
  tplRect->anchorMax = {1, 1};
  tplRect->sizeDelta = {0, -4};
  auto* templateRow = tpl->addComponent<BatterPanel>();
  pitch::GameObject* mark = w.createObject("Highlight", tpl->transform());
  templateRow->enableToHighlight = mark;
  const pitch::Ref<pitch::GameObject> templateObject = tpl;
  const auto templateOffsetMax = tplRect->offsetMax();  // the template is gone once the card is made
  UIInfo ui;
  ui.requiredBatterPanels = 12;
  ui.batterPanelContainer = container;
  ui.batterPanelTemplate = templateRow;
  ui.Init();
  w.frame(0.02);
  ASSERT_EQ(ui.batterPanels.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    BatterPanel* row = ui.batterPanels[static_cast<size_t>(i)].get();
    ASSERT_NE(row, nullptr);
    auto* r = row->getComponent<pitch::ui::RectTransform>();
    // Row 0 is at the top and each row takes a twelfth of the height: row 0 runs from 1 down to
    // 0.9167, and row 11 ends at 0.
    EXPECT_NEAR(r->anchorMax.y, 1 - i / 12.0f, 1e-5f) << i;
    EXPECT_NEAR(r->anchorMin.y, 1 - (i + 1) / 12.0f, 1e-5f) << i;
    EXPECT_TRUE(r->offsetMax() == templateOffsetMax);
    EXPECT_FALSE(row->enableToHighlight->activeSelf());
    // Each row has to point at its own copy of the mark. A reference still aimed at the template's
    // would be dead once the template is destroyed.
    EXPECT_NE(row->enableToHighlight.get(), mark);
    EXPECT_EQ(row->transform()->parent(), rows->transform());
  }
  EXPECT_FALSE(templateObject) << "the template is not part of the card";
}

TEST_F(CricketTeams, ACardRowKeepsItsCountersAndStrikeRate) {
  pitch::World w;
  pitch::GameObject* go = w.createObject("Row");
  auto* row = go->addComponent<BatterPanel>();
  auto text = [&](const char* name) {
    auto* t = w.createObject(name, go->transform())->addComponent<pitch::ui::Text>();
    // The placeholder makes sure that Reset() really writes every text, as one it missed would
    // still read "?".
    t->text = "?";
    return t;
  };
  row->tRuns = text("R");
  row->tBalls = text("B");
  row->tSR = text("SR");
  row->tFours = text("4s");
  row->tSixes = text("6s");
  row->tFOW = text("FOW");
  row->tOutReason = text("How");
  row->Reset();
  EXPECT_EQ(row->tRuns->text, "0");
  EXPECT_EQ(row->tBalls->text, "(0)");
  EXPECT_EQ(row->tSR->text, "0");
  EXPECT_EQ(row->tFours->text, "0");
  EXPECT_EQ(row->tSixes->text, "0");
  EXPECT_EQ(row->tFOW->text, "0");
  EXPECT_EQ(row->tOutReason->text, "");
  row->setRuns(4);
  EXPECT_EQ(row->tSR->text, "0") << "no balls faced: the rate stands";
  // Sets the total rather than adding to it: with 3 balls the rate is 7 / 3 * 100 = 233.33, where
  // a sum of 4 and 7 would give 366.67.
  row->setRuns(7);
  row->setBalls(3);
  EXPECT_EQ(row->tSR->text, "233.33");
  EXPECT_EQ(row->tBalls->text, "(3)");
  row->setBalls(12);
  EXPECT_EQ(row->tBalls->text, "(12)");
  // The rate follows a change of balls alone: 7 / 12 * 100 = 58.33.
  EXPECT_EQ(row->tSR->text, "58.33");
}

TEST_F(CricketTeams, NumbersAreGroupedAndRoundedAwayFromZero) {
  struct Case {
    double v;
    int decimals;
    const char* text;
  };
  // 0.25 and -1.25 are exact in binary, so they are true ties: rounding half to even would give
  // 0.2 and -1.2 instead of 0.3 and -1.3. The other cases cover grouping by thousands and padding
  // with zeros.
  const Case cases[] = {{233.33333, 2, "233.33"},    {1234.5, 2, "1,234.50"}, {0.25, 1, "0.3"},   {7.0 / 3, 1, "2.3"},
                        {1234567, 1, "1,234,567.0"}, {0, 1, "0.0"},           {-1.25, 1, "-1.3"}, {100, 2, "100.00"}};
  for (const Case& c : cases) EXPECT_EQ(groupedDecimal(c.v, c.decimals), c.text) << c.v;
}

TEST_F(CricketTeams, ATipIsShownEachTimeTheTellerIsEnabled) {
  // A fixed seed makes the picks the same on every run, so the test cannot fail by chance.
  pitch::random::seed(3);
  pitch::World w;
  pitch::GameObject* go = w.createObject("Tip");
  auto* text = go->addComponent<pitch::ui::Text>();
  auto* tips = go->addComponent<TipsTeller>();
  // A tip is a text of its own or the key of one in the game's table.
  pitch::Resources::setAssetsRoot(PITCHSIDE_ASSETS);
  tips->s = {"Watch the ball.", "cricket.tip.slower"};
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    // Switching off first makes the next line a real change to enabled, which is what brings up a
    // tip.
    tips->setEnabled(false);
    tips->setEnabled(true);
    seen.insert(text->text);
  }
  // Comparing the whole set demands that both tips turn up in the twenty rounds, and that the key
  // is never shown in place of its text.
  EXPECT_EQ(seen, (std::set<std::string>{"Tip: Watch the ball.",
                                         "Tip: The slower ball arrives later than it looks. Wait for it."}));
  pitch::Resources::resetForTests();
}
