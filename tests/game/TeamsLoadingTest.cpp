// Match set-up: the team files (defaults, short and long lists, unknown roles, broken and missing
// files), the shipped team of every picker entry, the difficulty and competition settings, and
// the kits on the figures.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/FigureBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/services/Resources.h"
#include "engine/services/Settings.h"
#include "football/CoreGame.h"
#include "football/Player.h"

using namespace football;

using pitch::Color;
using pitch::Settings;
using T = Player::TypePlayer;
using L = CoreGame::LevelOfDifficulty;

namespace {

std::string tempDir() {
  // mkdtemp fills in the six X characters in place and returns the same buffer, so the pattern
  // must be a writable local array and the result must be copied into the returned string before
  // the array goes out of scope.
  char pattern[] = "/tmp/pitchside-teams-XXXXXX";
  const char* dir = mkdtemp(pattern);
  return dir ? dir : "/tmp";
}

// The speed is text, not a number, so that a case can put "fast", "nan" or "1e300" into a file.
// Its default of 1.25 differs from the scene's 0.5, which lets a test see whether the file's speed
// was applied.
struct PlayerEntry {
  std::string name, type;
  std::string speed = "1.25";
};

// A team file: `colours` kit colours (red = 10 * index), the keeper, then the players.
std::string teamXml(int colours, const std::vector<PlayerEntry>& players, bool withPlayers = true) {
  std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<team>\n  <colors>\n";
  // Multiplying i + 1 keeps red above zero: colour 0 gets 10 and colour 7 gets 80. The edge-case
  // test takes a red of zero to mean that the colour was not loaded.
  for (int i = 0; i < colours; ++i)
    x += "    <color red=\"" + std::to_string(10 * (i + 1)) + "\" green=\"51\" blue=\"255\" />\n";
  x += "  </colors>\n";
  // Without players the whole element is left out. That is a different case from an empty vector,
  // which still writes a list holding the keeper.
  if (withPlayers) {
    x += "  <players>\n    <player name=\"Keeper\" skin=\"a\" speed=\"1\" type=\"Goalkeeper\" />\n";
    for (const PlayerEntry& p : players)
      x += "    <player name=\"" + p.name + "\" skin=\"a\" speed=\"" + p.speed + "\" type=\"" + p.type + "\" />\n";
    x += "  </players>\n";
  }
  return x + "</team>\n";
}

const std::vector<PlayerEntry> kThree = {{"A1", "Striker"}, {"A2", "Middler"}, {"A3", "Defender"}};

// A controller with three players a side whose scene values are "scene", speed 0.5, MIDDLER,
// reading team files from a folder of its own.
class Teams : public ::testing::Test {
 protected:
  // Build this only after SetUp has written the default files and set the resource root, since the
  // controller reads teams as it wakes. The pointers it hands out belong to objects in w, so they
  // must not be used once the Field is gone.
  struct Field {
    pitch::World w;
    CoreGame* core = nullptr;
    Field() {
      pitch::GameObject* camera = w.createObject("InGame");
      camera->tag = "MainCamera";
      core = camera->addComponent<CoreGame>();
      // Side 0 is the local team and side 1 the visitors, a convention the later loops over both
      // sides share.
      for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 3; ++i) {
          pitch::GameObject* go = w.createObject(side ? "Visit" : "Local");
          go->tag = side ? "OponentTeam" : "PlayerTeam1";
          Player* p = go->addComponent<Player>();
          p->Name = "scene";
          p->Speed = 0.5f;
          p->type = T::MIDDLER;
          (side ? core->playersVisit : core->playersLocal).push_back(p);
          (side ? core->oponents : core->players).push_back(go);
        }
      }
      // Waking, the controller has already read the default teams into its kit colours.
      core->colorsTeamLocal.assign(8, Color());
      // Both lists return to eight default colours, whose red is zero, so a red above zero
      // afterwards can only come from the load under test.
      core->colorsTeamVisit.assign(8, Color());
    }
    Player* local(int i) { return core->playersLocal[static_cast<size_t>(i)].get(); }
    Player* visit(int i) { return core->playersVisit[static_cast<size_t>(i)].get(); }
  };

  void SetUp() override {
    pitch::resetProcessState();
    pitch::log::setEcho(false);
    dir_ = tempDir();
    // An ofstream does not create missing folders, so without this step the writes below would
    // produce no files and report nothing.
    std::filesystem::create_directories(dir_ + "/Teams");
    pitch::Resources::setRoot(dir_);
    // Each default team has its own name prefix and a single role, so a test can tell from one
    // player which file filled which side.
    write("EEUU", teamXml(8, {{"E1", "Striker"}, {"E2", "Striker"}, {"E3", "Striker"}}));
    write("Germany", teamXml(8, {{"G1", "Middler"}, {"G2", "Middler"}, {"G3", "Middler"}}));
    pitch::log::clear();
  }
  void TearDown() override {
    pitch::Resources::resetForTests();
    // The overload taking an error code keeps a failed removal from throwing out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void write(const std::string& team, const std::string& text) {
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before a load can open it. Writing the same team again replaces its
    // file.
    std::ofstream(dir_ + "/Teams/" + team + ".xml") << text;
  }

  std::string dir_;
};

}  // namespace

TEST_F(Teams, WithoutStoredChoicesTheDefaultTeamsAreRead) {
  Field f;
  f.core->LoadTeams("", "");
  EXPECT_EQ(f.local(0)->Name, "E1");
  EXPECT_EQ(f.visit(2)->Name, "G3");
  EXPECT_EQ(f.local(1)->type, T::ATTACKER);
  EXPECT_EQ(f.visit(0)->type, T::MIDDLER);
  EXPECT_FLOAT_EQ(f.visit(1)->Speed, 1.25f);
  // Index 2 is the third colour, with red 10 * 3 = 30. Channels are divided by 255, so green 51
  // becomes 0.2 and blue 255 becomes 1. The file gives no alpha, and the colour is expected to be
  // opaque.
  EXPECT_EQ(f.core->colorsTeamLocal[2], Color(30 / 255.0f, 51 / 255.0f, 1, 1));
}

// Loading applies values as it reads them and does not undo them on an error. Each case therefore
// states how far the load got: which players changed, how many colours were taken, and whether the
// visitors were reached.
TEST_F(Teams, FileEdgeCasesStopWhereTheyMust) {
  struct Case {
    const char* name;
    std::string storedLocal;
    std::string file;                // written as Teams/<storedLocal> unless empty
    std::vector<std::string> names;  // the three local entries afterwards
    std::vector<T> roles;
    std::vector<float> speeds;
    int coloursSet;      // leading local colours taken from the file
    bool visitLoaded;    // loading went on to the computer side
    // When this is null, the test requires that no message containing "team file" was logged.
    const char* logged;  // part of the log line, or null for none
  };
  // In "bad speed", B2's name and role land before its speed is rejected, so that entry ends as
  // B2, DEFENDER, 0.5; B3 and the visitors are never reached. In "too many colours", the first
  // eight are kept and the ninth, index 8 counted from zero, ends the load before any player. Role
  // names are case-sensitive: "striker" is as unknown as "Winger", and neither stops the load.
  const Case cases[] = {
      {"short list",
       "Short",
       teamXml(8, {{"S1", "Striker"}, {"S2", "Defender"}}),
       {"S1", "S2", "scene"},
       {T::ATTACKER, T::DEFENDER, T::MIDDLER},
       {1.25f, 1.25f, 0.5f},
       8,
       true,
       nullptr},
      {"long list",
       "Long",
       teamXml(8, {{"L1", "Striker"}, {"L2", "Striker"}, {"L3", "Striker"}, {"L4", "Striker"}}),
       {"L1", "L2", "L3"},
       {T::ATTACKER, T::ATTACKER, T::ATTACKER},
       {1.25f, 1.25f, 1.25f},
       8,
       false,
       "player 4 does not fit"},
      {"unknown role",
       "Odd",
       teamXml(8, {{"O1", "Winger"}, {"O2", "striker"}, {"O3", ""}}),
       {"O1", "O2", "O3"},
       {T::MIDDLER, T::MIDDLER, T::MIDDLER},
       {1.25f, 1.25f, 1.25f},
       8,
       true,
       nullptr},
      {"bad speed",
       "Slow",
       teamXml(8, {{"B1", "Striker"}, {"B2", "Defender", "fast"}, {"B3", "Defender"}}),
       {"B1", "B2", "scene"},
       {T::ATTACKER, T::DEFENDER, T::MIDDLER},
       {1.25f, 0.5f, 0.5f},
       8,
       false,
       "Teams/Slow"},
      {"speed not a finite number",
       "Nan",
       teamXml(8, {{"N1", "Striker"}, {"N2", "Defender", "nan"}, {"N3", "Defender"}}),
       {"N1", "N2", "scene"},
       {T::ATTACKER, T::DEFENDER, T::MIDDLER},
       {1.25f, 0.5f, 0.5f},
       8,
       false,
       "player 2 has no number \"speed\""},
      {"speed beyond a float",
       "Rocket",
       teamXml(8, {{"R1", "Striker"}, {"R2", "Defender", "1e300"}, {"R3", "Defender"}}),
       {"R1", "R2", "scene"},
       {T::ATTACKER, T::DEFENDER, T::MIDDLER},
       {1.25f, 0.5f, 0.5f},
       8,
       false,
       "player 2 has no number \"speed\""},
      {"too many colours",
       "Gaudy",
       teamXml(9, kThree),
       {"scene", "scene", "scene"},
       {T::MIDDLER, T::MIDDLER, T::MIDDLER},
       {0.5f, 0.5f, 0.5f},
       8,
       false,
       "colour 8"},
      {"no players list",
       "Empty",
       teamXml(8, kThree, false),
       {"scene", "scene", "scene"},
       {T::MIDDLER, T::MIDDLER, T::MIDDLER},
       {0.5f, 0.5f, 0.5f},
       8,
       false,
       "<players>"},
      // Lists with nothing in them are read, and said so with the file and the line.
      {"no colours",
       "NoKit",
       teamXml(0, kThree),
       {"A1", "A2", "A3"},
       {T::ATTACKER, T::MIDDLER, T::DEFENDER},
       {1.25f, 1.25f, 1.25f},
       0,
       true,
       "team file Teams/NoKit: line 3: the <colors> list holds no colour"},
      {"only the keeper",
       "Nobody",
       teamXml(8, {}),
       {"scene", "scene", "scene"},
       {T::MIDDLER, T::MIDDLER, T::MIDDLER},
       {0.5f, 0.5f, 0.5f},
       8,
       true,
       "team file Teams/Nobody: line 13: the <players> list holds no outfield player"},
      {"not XML",
       "Broken",
       "<team><colors><color red=\"1\"",
       {"scene", "scene", "scene"},
       {T::MIDDLER, T::MIDDLER, T::MIDDLER},
       {0.5f, 0.5f, 0.5f},
       0,
       false,
       "Teams/Broken: invalid XML"},
      {"no such file",
       "Nowhere",
       "",
       {"scene", "scene", "scene"},
       {T::MIDDLER, T::MIDDLER, T::MIDDLER},
       {0.5f, 0.5f, 0.5f},
       0,
       false,
       "Teams/Nowhere"},
      {"empty team name",
       "",
       "",
       {"scene", "scene", "scene"},
       {T::MIDDLER, T::MIDDLER, T::MIDDLER},
       {0.5f, 0.5f, 0.5f},
       0,
       false,
       "team file Teams/:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Field per case stops one case's names and colours from showing up in the next. The log
    // is cleared after it is built, so messages from the controller's own load on waking are not
    // counted.
    Field f;
    pitch::log::clear();
    if (!c.file.empty()) write(c.storedLocal, c.file);
    Settings::setString("Local", c.storedLocal);
    Settings::setString("Visit", "Germany");
    f.core->LoadTeams(Settings::getString("Local"), Settings::getString("Visit"));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(f.local(i)->Name, c.names[static_cast<size_t>(i)]) << i;
      EXPECT_EQ(f.local(i)->type, c.roles[static_cast<size_t>(i)]) << i;
      EXPECT_FLOAT_EQ(f.local(i)->Speed, c.speeds[static_cast<size_t>(i)]) << i;
    }
    // This checks both directions: colours below coloursSet must have been replaced, and those
    // from it onwards must be untouched. The broken XML contains a colour, yet none may be taken
    // from it.
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(f.core->colorsTeamLocal[static_cast<size_t>(i)].r != 0, i < c.coloursSet) << "colour " << i;
    // The local side is loaded first, so an error there leaves the visitors with their scene
    // names.
    EXPECT_EQ(f.visit(0)->Name, c.visitLoaded ? "G1" : "scene");
    EXPECT_EQ(pitch::log::contains(c.logged ? c.logged : "team file"), c.logged != nullptr);
  }
}

TEST_F(Teams, EveryTeamThePickersOfferLoadsCompletely) {
  pitch::Resources::resetForTests();  // the shipped files
  Field f;
  CoreGame* core = f.core;
  pitch::World& w = f.w;
  // Field made three players a side; seven more bring each side to ten, the number the checks
  // below walk through.
  for (int i = 3; i < 10; ++i) {
    for (int side = 0; side < 2; ++side) {
      pitch::GameObject* go = w.createObject("extra");
      Player* p = go->addComponent<Player>();
      p->Name = "scene";
      (side ? core->playersVisit : core->playersLocal).push_back(p);
    }
  }
  for (const char* team : {"France", "England", "Brazil", "Argentina", "Italy", "EEUU", "Germany"}) {
    SCOPED_TRACE(team);
    pitch::log::clear();
    Settings::setString("Local", team);
    Settings::setString("Visit", team);
    // Starting from transparent colours lets alpha show that all eight were replaced. Red would
    // not do here, since a real kit may contain a colour without any.
    core->colorsTeamLocal.assign(8, Color::clear());
    core->LoadTeams(team, team);
    EXPECT_FALSE(pitch::log::contains("team file"));
    for (const Color& c : core->colorsTeamLocal) EXPECT_EQ(c.a, 1);
    // The role's enum value is the index, so this array must grow if a role is added.
    int roles[3] = {};
    for (int i = 0; i < 10; ++i) {
      const Player* p = f.local(i);
      EXPECT_NE(p->Name, "scene");
      EXPECT_GT(p->Speed, 0.5f);
      ++roles[static_cast<int>(p->type)];
      EXPECT_EQ(f.visit(i)->Name, p->Name);
    }
    EXPECT_GE(roles[static_cast<int>(T::DEFENDER)], 3);
    EXPECT_GE(roles[static_cast<int>(T::ATTACKER)], 1);
  }
}

TEST_F(Teams, DifficultySettingAndCompetitionKind) {
  Field f;
  CoreGame* core = f.core;
  struct Case {
    const char* stored;  // null: no key
    L before;
    L after;
  };
  // A missing key gives MEDIUM and is written back as "Medium". An unknown word such as
  // "Impossible" changes neither the current level nor the stored text. In the other rows the
  // level before differs from the one after, so a setting that was ignored would fail.
  const Case cases[] = {{nullptr, L::HARD, L::MEDIUM},
                        {"Easy", L::MEDIUM, L::EASY},
                        {"Hard", L::MEDIUM, L::HARD},
                        {"Medium", L::EASY, L::MEDIUM},
                        {"Impossible", L::HARD, L::HARD}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "no key");
    Settings::resetForTests();
    if (c.stored) Settings::setString("LevelOfDifficulty", c.stored);
    core->difficulty = c.before;
    core->SetupAwake();
    EXPECT_EQ(core->difficulty, c.after);
    EXPECT_EQ(Settings::getString("LevelOfDifficulty"), c.stored ? c.stored : "Medium");
  }
  // The keepers are found by their tags.
  pitch::GameObject* keeper = f.w.createObject("K");
  keeper->tag = "GoalKeeper_Opponent";
  core->SetupAwake();
  EXPECT_EQ(core->GoalKeeper_Opponent.get(), keeper);
  // No object in this world has the other keeper's tag, so that handle must simply stay empty.
  EXPECT_FALSE(core->goalkeeper);

  // Training and online matches keep the scene's line-ups.
  f.local(0)->Name = "scene";
  Settings::setString("KindCompetition", "Training");
  core->SetupAwake();
  EXPECT_EQ(f.local(0)->Name, "scene");
  // Only the stored kind changes between the two calls, so E1 replacing "scene" shows that this
  // setting decides whether the team files are read.
  Settings::setString("KindCompetition", "Friendly");
  core->SetupAwake();
  EXPECT_EQ(f.local(0)->Name, "E1");

  // These values are deliberately stale, so that SetupStart has to overwrite them: 3 must become 0
  // and ONLINE must become FRIENDLY.
  core->bFirstHalf = 3;
  core->kindCompetition = CoreGame::eKindCompetition::ONLINE;
  core->SetupStart();
  EXPECT_EQ(core->kindCompetition, CoreGame::eKindCompetition::FRIENDLY);
  EXPECT_EQ(Settings::getString("NeverPlayed"), "Yes");
  EXPECT_EQ(core->bFirstHalf, 0);
  EXPECT_FLOAT_EQ(pitch::Time::fixedDeltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(pitch::Time::maximumDeltaTime(), 0.33333f);
}

TEST_F(Teams, KitsGoOnTheFiguresAndShieldsCanBeShown) {
  Field f;
  CoreGame* core = f.core;
  pitch::World& w = f.w;
  std::vector<art::FigureBuilder*> figures;
  for (int side = 0; side < 2; ++side) {
    // Only the first player of each side gets a figure, so SetupAwake also has to get past players
    // without one. The figures must be in place before that call, which is what colours them.
    pitch::GameObject* go = (side ? core->oponents : core->players)[0].get();
    figures.push_back(go->addComponent<art::FigureBuilder>());
  }
  pitch::GameObject* keeper = w.createObject("Keeper");
  keeper->tag = "GoalKeeper";
  figures.push_back(keeper->addComponent<art::FigureBuilder>());
  core->SetupAwake();
  EXPECT_EQ(figures[0]->primary, core->colorsTeamLocal[0]);
  EXPECT_EQ(figures[0]->secondary, core->colorsTeamLocal[1]);
  EXPECT_EQ(figures[1]->primary, core->colorsTeamVisit[0]);
  // The keeper wears colours 4 and 5 of the local list, while outfield players wear 0 and 1.
  EXPECT_EQ(figures[2]->primary, core->colorsTeamLocal[4]);
  EXPECT_EQ(figures[2]->secondary, core->colorsTeamLocal[5]);
  EXPECT_EQ(figures[0]->suitMaterial()->getColor("_Primary"), core->colorsTeamLocal[0]);

  pitch::GameObject* shield = w.createObject("Shield");
  // Starting at zero scale means that the full size checked below can only come from
  // finishShieldTween.
  shield->transform()->setLocalScale(pitch::Vec3::zero());
  core->spriteShieldLocal = shield->transform();
  core->finishShieldTween();
  EXPECT_EQ(shield->transform()->localScale(), pitch::Vec3::one());
}
