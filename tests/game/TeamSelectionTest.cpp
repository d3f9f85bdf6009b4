// Team selection and the cup stage screen in the real scenes: the pickers and their shared rule,
// the kits, the stages of the cup and its opponents, and the shield displays.

#include <string>

#include "art/FigureBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureGen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "football/AskVisitShield.h"
#include "football/MenuPlayerFadeControl.h"
#include "football/SelectTeamManager.h"
#include "football/Tournament_Manager.h"
#include "kit/CupPath.h"
#include "kit/Translator.h"
#include "tests/game/SceneRun.h"

using football::SelectTeamManager;
using pitch::Settings;
using scenetest::SceneRun;

namespace {

// The sprite's name stands for the team on show; a missing image or sprite gives an empty name, so
// a comparison fails instead of the test crashing.
std::string shieldOf(SelectTeamManager* m) {
  auto* img = m->getComponent<pitch::ui::Image>();
  return img && img->sprite() ? img->sprite()->name : "";
}

// The team selection scene on a fresh store, with the cup flag and the stored kind of match set
// before the scene loads. prepare() runs while the arguments of `run` are evaluated and returns
// the scene's name, which is what puts the set-up ahead of the load.
struct Pickers {
  // Declared before `run`: members are built in this order, and prepare() and the run both need
  // the directory.
  scenetest::DataDir dir;
  SceneRun run;
  explicit Pickers(bool cup = false, const char* kind = nullptr)
      : run(prepare(cup, kind, dir), dir.path(), 1, false, false) {
    run.frames(1);
  }
  static std::string prepare(bool cup, const char* kind, const scenetest::DataDir& dir) {
    pitch::resetProcessState();
    kit::CupPath::cup = cup;
    // The store is read when the run starts, so the kind goes in through a first short run.
    if (kind) {
      SceneRun seed("AgeScreen", dir.path(), 1, false, false);
      Settings::setString("KindCompetition", kind);
    }
    return "TeamSelection";
  }
  SelectTeamManager* local() { return run.get<SelectTeamManager>("Canvas/You/Shield"); }
  SelectTeamManager* visit() { return run.get<SelectTeamManager>("Canvas/Opponent/Shield"); }
};

}  // namespace

TEST(TeamSelection, EveryVisitStartsFromEeuuAgainstGermany) {
  Pickers p;
  ASSERT_TRUE(p.local() && p.visit());
  // 5 and 6 are places in the pickers' team list; EEUU and Germany are neighbours in it, which is
  // why one step up from the start already meets the rule tested below.
  EXPECT_EQ(p.local()->index, 5);
  EXPECT_EQ(p.visit()->index, 6);
  EXPECT_EQ(Settings::getString("Local"), "EEUU");
  EXPECT_EQ(Settings::getString("Visit"), "Germany");
  EXPECT_EQ(Settings::getString("CupTeam"), "Italy");
  EXPECT_EQ(shieldOf(p.local()), "EEUU");
  EXPECT_TRUE(pitch::log::contains("name is not equal football match"));
  EXPECT_TRUE(pitch::log::contains(" Germany is country "));
}

TEST(TeamSelection, TheTwoSidesOfAFriendlyNeverShowTheSameTeam) {
  struct Case {
    const char* what;
    bool cup;
    const char* kind;
    const char* localAfterUp;
  };
  const Case cases[] = {
      {"friendly: EEUU up skips Germany and wraps to France", false, "Friendly", "France"},
      {"before any match stored the kind, outside the cup it is still a friendly", false, nullptr, "France"},
      {"on the cup path without a stored friendly both may show Germany", true, nullptr, "Germany"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pickers p(c.cup, c.kind);
    if (c.cup) {
      // The opponent picker gives way to the stage's opponent on the cup path; show it to test the rule.
      p.run.find("Canvas/Opponent")->setActive(true);
      p.run.frames(1);
    }
    p.local()->Up();
    EXPECT_EQ(Settings::getString("Local"), c.localAfterUp);
    EXPECT_EQ(shieldOf(p.local()), c.localAfterUp);
  }
  // Stepping back skips the other side too: Germany down past EEUU lands on Italy.
  Pickers p(false, "Friendly");
  p.visit()->Down();
  EXPECT_EQ(Settings::getString("Visit"), "Italy");
  p.local()->Down();  // EEUU -> Italy is taken -> Argentina
  EXPECT_EQ(Settings::getString("Local"), "Argentina");
}

TEST(TeamSelection, AHiddenPickerBlocksNoTeam) {
  // With a stored friendly the two pickers would keep apart, so only the hidden opponent picker
  // can be what lifts the rule here.
  Pickers p(true, "Friendly");
  ASSERT_FALSE(p.run.active("Canvas/Opponent"));  // on the cup path the stage gives the opponent
  Settings::setString("Visit", "France");
  p.local()->Up();
  p.local()->Up();  // EEUU -> Germany -> France, though a stale "Visit" holds France
  EXPECT_EQ(Settings::getString("Local"), "France");
}

TEST(TeamSelection, ArrowsByTouchStepThePickerAndDressThePreviewPlayer) {
  Pickers p(false, "Friendly");
  p.run.seconds(0.5);
  ASSERT_TRUE(p.run.tap("Canvas/You/Right"));  // OnClickUp
  EXPECT_EQ(Settings::getString("Local"), "France");
  // Right went past Germany, taken by the other side; left from France wraps back, passes Germany
  // again and returns to EEUU.
  ASSERT_TRUE(p.run.tap("Canvas/You/Left"));  // SelectTeamManager.Down bound directly
  EXPECT_EQ(Settings::getString("Local"), "EEUU");
  ASSERT_TRUE(p.run.tap("Canvas/You/Left"));
  EXPECT_EQ(Settings::getString("Local"), "Italy");
  EXPECT_TRUE(pitch::log::contains(" Italy is country "));
  // The shirt is found by its material's name and its texture names the team, so this shows that
  // the last step dressed the preview and did not just store the choice.
  const pitch::MaterialPtr shirt = pitch::Material::findNamed("PreviewLocalSuit");
  ASSERT_TRUE(shirt);
  ASSERT_TRUE(shirt->mainTexture());
  EXPECT_EQ(shirt->mainTexture()->description, "Textures/player_Italy_texture");
}

TEST(TeamSelection, SixStepsOfTheCupGoRoundTheStagesAndStoreEachOpponent) {
  Pickers p;
  SelectTeamManager* m = p.local();
  // Starting at stage 1, each MyDown moves first and then stores the opponent of the stage it
  // reached: 1 to 2 gives Brazil, and from 6 it goes round to 1, England.
  kit::CupPath::stageIndex = 1;
  Settings::setString("Local", "France");
  const char* opponents[] = {"Brazil", "Argentina", "Italy", "EEUU", "Germany", "England"};
  const int stages[] = {2, 3, 4, 5, 6, 1};
  for (int i = 0; i < 6; ++i) {
    m->MyDown();
    EXPECT_EQ(SelectTeamManager::myIndex, stages[i]);
    EXPECT_EQ(Settings::getString("Visit"), opponents[i]);
    EXPECT_EQ(shieldOf(m), opponents[i]);
  }
  EXPECT_TRUE(pitch::log::contains("down called"));
  EXPECT_EQ(&SelectTeamManager::myIndex, &kit::CupPath::stageIndex);  // one stage index, not a copy
}

TEST(TeamSelection, NewdelayAdvancesTheCupOneSecondLater) {
  Pickers p;
  kit::CupPath::stageIndex = 3;
  p.local()->startRoutine(p.local()->newdelay());
  // 0.95 s is just short of the routine's second and the further 0.1 s takes it past, to 1.05; the
  // margins keep the check off the exact frame.
  p.run.seconds(0.95);
  EXPECT_EQ(kit::CupPath::stageIndex, 3);
  p.run.seconds(0.1);
  EXPECT_EQ(kit::CupPath::stageIndex, 4);
}

namespace {
struct Stage {
  scenetest::DataDir dir;
  SceneRun run;
  Stage(int index, const char* local, const char* visit)
      : run((pitch::resetProcessState(), kit::CupPath::cup = true, kit::CupPath::stageIndex = index,
             seedStore(local, visit)),
            dir.path(), 1, false, false) {}
  std::string seedStore(const char* local, const char* visit) {
    SceneRun seed("AgeScreen", dir.path(), 1, false, false);
    Settings::setString("Local", local);
    Settings::setString("Visit", visit);
    return "Football_Match";
  }
  // The title the stage rules write (the player reads the text table's, above it).
  std::string title() { return run.get<pitch::ui::Text>("Canvas/Stage/Matchname")->text; }
  std::string opponentShield() {
    auto* img = run.get<pitch::ui::Image>("Canvas/Stage/VisitShield");
    return img && img->sprite() ? img->sprite()->name : "";
  }
};
}  // namespace

TEST(TeamSelection, TheStageScreenShowsEachStageAndMakesItsTeamTheOpponent) {
  struct Case {
    int index;
    const char* title;
    const char* decoration;  // null: none shown
    const char* opponent;
  };
  // Only row 3 clashes with the player's Argentina, so its expected stored opponent is France and
  // not the one listed. Indexes below 1 act as stage 1 and those above 6 as the final.
  const Case cases[] = {
      {1, "group stage match 1", "Group_Shields", "England"},
      {2, "group stage match 2", "Group_Shields1", "Brazil"},
      {3, "Quater Final Match 1", "SemiFinal_Shields", "Argentina"},
      {4, "Semi Final", "Final_Shields", "Italy"},
      {5, "Semi Final Match2", "Group_Shields", "EEUU"},
      {6, "Final Match", nullptr, "Germany"},
      {7, "Final Match", nullptr, "Germany"},
      // Outside the stages the screen shows the nearest stage.
      {0, "group stage match 1", "Group_Shields", "England"},
      {9, "Final Match", nullptr, "Germany"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage index " << c.index);
    // France in the store is no stage's own opponent, so an untouched value would show up in every
    // row but the third, where France is also the right answer; the next test covers that one
    // starting from Germany.
    Stage s(c.index, "Argentina", "France");
    ASSERT_TRUE(s.run.loaded());
    s.run.frames(1);
    // The first frame overwrites whatever the pickers stored.
    EXPECT_EQ(Settings::getString("Visit"), c.index == 3 ? "France" : c.opponent);
    EXPECT_EQ(s.title(), c.title);
    for (const char* d : {"Group_Shields", "Group_Shields1", "SemiFinal_Shields", "Final_Shields"})
      EXPECT_EQ(s.run.active(std::string("Canvas/") + d), c.decoration && std::string(d) == c.decoration) << d;
    EXPECT_EQ(kit::CupPath::stageIndex, c.index);  // showing a stage never moves the index
  }
}

TEST(TeamSelection, AStageAgainstThePlayersOwnTeamIsPlayedAgainstFrance) {
  // Argentina drawn against Argentina at the quarter-final: the screen and the match meet France,
  // the one team no stage draws, rather than one team on both sides.
  Stage s(3, "Argentina", "Germany");
  s.run.frames(1);
  EXPECT_EQ(Settings::getString("Visit"), "France");
  EXPECT_EQ(s.opponentShield(), "France");
  auto* picker = s.run.get<SelectTeamManager>("Canvas/Stage/VisitShield");
  picker->MyDown();  // on to the semi-final: Italy, no clash
  EXPECT_EQ(Settings::getString("Visit"), "Italy");
}

TEST(TeamSelection, ThePlayButtonOfTheStageScreenStartsAFriendlyKindOfMatch) {
  // Germany is stored but stage 2 draws Brazil, so Brazil after the load shows that the stage's
  // choice, not the stored one, went on to the match.
  Stage s(2, "EEUU", "Germany");
  s.run.frames(2);
  ASSERT_TRUE(s.run.tap("Canvas/Play"));
  EXPECT_TRUE(s.run.active("Canvas/Loading"));
  EXPECT_EQ(Settings::getString("KindCompetition"), "Friendly");
  ASSERT_TRUE(s.run.runUntilScene("matchstart", 2.2));
  EXPECT_EQ(Settings::getString("Visit"), "Brazil");
}

TEST(TeamSelection, TheVisitingShieldFollowsANewChoiceWithinASecond) {
  Pickers p(false, "Friendly");
  auto* flag = p.run.world().findObjectOfType<football::AskVisitShield>();
  ASSERT_TRUE(flag);
  auto* sprite = flag->getComponent<pitch::SpriteRenderer>();
  p.run.seconds(0.3);
  p.visit()->Down();  // Germany -> Italy
  // The shield may lag the choice by up to a second; the 0.05 s on top is margin. EEUU is the
  // local team, so Germany down skips it to Italy.
  p.run.seconds(1.05);
  ASSERT_TRUE(sprite->sprite);
  EXPECT_EQ(sprite->sprite->name, "Italy");
}

TEST(FootballModeScreen, TheAgeQuestionIsAskedOnceWhateverIsStored) {
  struct Case {
    const char* what;
    int store;  // 0 nothing, 1 float 1, 2 int 0, 3 text
    bool askedAgain;
  };
  // Any stored value counts as confirmed, even an int 0 or a text: the question depends on whether
  // the key is there, not on what it holds.
  const Case cases[] = {
      {"nothing stored", 0, true}, {"confirmed", 1, false}, {"another type", 2, false}, {"a text", 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scenetest::DataDir dir;
    {
      SceneRun seed("AgeScreen", dir.path());
      if (c.store == 1) Settings::setFloat("AgeConfirm", 1);
      if (c.store == 2) Settings::setInt("AgeConfirm", 0);
      if (c.store == 3) Settings::setString("AgeConfirm", "yes");
    }
    SceneRun menu("MainMenu", dir.path());
    menu.find("Canvas/slideteamselection")->setActive(true);
    menu.frames(1);
    EXPECT_EQ(menu.active("Canvas/slideteamselection/Confirmation"), c.askedAgain);
    EXPECT_EQ(menu.active("Canvas/slideteamselection/Modes"), !c.askedAgain);
  }
}

TEST(FootballModeScreen, ConfirmingStoresTheAgeAndTheModesSetTheCupFlag) {
  scenetest::DataDir dir;
  SceneRun menu("MainMenu", dir.path());
  menu.seconds(3.2);
  menu.find("Canvas/Instructions")->setActive(false);
  menu.find("Canvas/slideteamselection")->setActive(true);
  menu.seconds(0.3);
  ASSERT_TRUE(menu.tap("Canvas/slideteamselection/Confirmation/Confirm"));
  EXPECT_TRUE(Settings::hasKey("AgeConfirm"));
  EXPECT_FLOAT_EQ(Settings::getFloat("AgeConfirm"), 1.0f);
  menu.seconds(0.3);
  ASSERT_TRUE(menu.active("Canvas/slideteamselection/Modes"));
  ASSERT_TRUE(menu.tap("Canvas/slideteamselection/Modes/Cup"));
  EXPECT_TRUE(football::Tournament_Manager::Tournament);
  EXPECT_TRUE(kit::CupPath::cup);
  EXPECT_EQ(menu.scene(), "TeamSelection");
  // On the cup path the second picker gives way to the stage's opponent and play starts the cup.
  menu.frames(1);
  // The same run object now holds the next scene, so these paths are looked up in TeamSelection.
  EXPECT_FALSE(menu.active("Canvas/Opponent"));
  EXPECT_TRUE(menu.active("Canvas/CupOpponent"));
  EXPECT_TRUE(menu.active("Canvas/PlayCup"));
  EXPECT_FALSE(menu.active("Canvas/PlayFriendly"));
}

TEST(MenuPlayer, CyclesThroughTheKitsEveryFiveSeconds) {
  scenetest::DataDir dir;
  SceneRun menu("MainMenu", dir.path());
  auto* fade = menu.world().findObjectOfType<football::MenuPlayerFadeControl>();
  ASSERT_TRUE(fade);
  const pitch::MaterialPtr front = pitch::Material::findNamed("MenuFrontSuit");
  const pitch::MaterialPtr back = pitch::Material::findNamed("MenuBackSuit");
  ASSERT_TRUE(front && back);
  // From here the times add up to 3.5, 4.5 and 5.1 s: half-way through the fade both suits are at
  // half alpha with the next kit on the back one, then the front wears that kit, and just past
  // five seconds it is opaque again and the back is invisible.
  menu.seconds(3.5);
  EXPECT_NEAR(fade->alpha, 0.5f, 0.05f);
  EXPECT_EQ(front->mode, pitch::RenderMode::Transparent);
  EXPECT_NEAR(front->color().a, 0.5f, 0.05f);
  EXPECT_NEAR(back->color().a, 0.5f, 0.05f);
  EXPECT_EQ(back->mainTexture()->description, "Textures/player_EEUU_texture");
  menu.seconds(1.0);
  EXPECT_EQ(front->mainTexture()->description, "Textures/player_EEUU_texture");
  menu.seconds(0.6);
  EXPECT_EQ(front->mode, pitch::RenderMode::Opaque);
  EXPECT_EQ(fade->indexTeam, 2);  // "England" next
  EXPECT_FLOAT_EQ(back->color().a, 0.0f);
}

// A tap on a footballer dresses him in the next team's kit, as his arrow does; a finger that
// slides onto him changes nothing.
TEST(TeamSelection, TappingAFootballerTriesTheNextTeam) {
  Pickers p;
  ASSERT_TRUE(p.local() && p.visit());
  const pitch::Camera* cam = pitch::Camera::main();
  ASSERT_NE(cam, nullptr);
  auto chest = [&](const char* figure) {
    const pitch::Vec3 s =
        cam->worldToScreenPoint(p.run.find(figure)->transform()->position() + pitch::Vec3{0, 1.1f, 0});
    return pitch::Vec2{s.x, s.y};
  };
  const pitch::Vec2 local = chest("LocalFigure");
  pitch::input::pushTouchDown(4, local);
  p.run.frames(1);
  pitch::input::pushTouchUp(4, local);
  p.run.frames(2);
  EXPECT_NE(p.local()->index, 5);
  EXPECT_NE(Settings::getString("Local"), "EEUU");
  EXPECT_EQ(shieldOf(p.local()), Settings::getString("Local"));
  EXPECT_EQ(p.visit()->index, 6) << "the opponent's side is left as it was";

  const pitch::Vec2 visit = chest("VisitFigure");
  pitch::input::pushTouchDown(4, visit + pitch::Vec2{0, 250});
  p.run.frames(1);
  pitch::input::pushTouchMove(4, visit);
  p.run.frames(1);
  pitch::input::pushTouchUp(4, visit);
  p.run.frames(2);
  EXPECT_EQ(p.visit()->index, 6);
}

// Team names are read in the player's language wherever football shows one (the team choice,
// the stage screen, the scoreboard's three letters), and follow a change of language on screen;
// what the store holds stays the team's id that the match loads by.
TEST(TeamSelection, TeamNamesReadInThePlayersLanguageWhileTheStoreKeepsTheirIds) {
  struct Language {
    pitch::SystemLanguage id;
    const char *local, *visit, *stageOpponent, *shortLocal, *shortVisit;
  };
  const Language languages[] = {
      {pitch::SystemLanguage::English, "USA", "GERMANY", "ENGLAND", "USA", "ENG"},
      {pitch::SystemLanguage::Spanish, "EE. UU.", "ALEMANIA", "INGLATERRA", "EUA", "ING"},
  };
  for (const Language& language : languages) {
    SCOPED_TRACE(testing::Message() << "language " << static_cast<int>(language.id));
    Pickers p(false, "Friendly");
    ASSERT_TRUE(p.run.loaded());
    kit::Translator::SetLanguage(language.id);  // on screen: the labels follow
    p.run.frames(2);
    EXPECT_EQ(p.run.get<pitch::ui::Text>("Canvas/You/Name")->text, language.local);
    EXPECT_EQ(p.run.get<pitch::ui::Text>("Canvas/Opponent/Name")->text, language.visit);
    EXPECT_EQ(Settings::getString("Local"), "EEUU");
    EXPECT_EQ(Settings::getString("Visit"), "Germany");

    kit::CupPath::cup = true;
    kit::CupPath::stageIndex = 1;
    pitch::SceneManager::loadScene("Football_Match");
    p.run.frames(3);
    EXPECT_EQ(p.run.get<pitch::ui::Text>("Canvas/Stage/LocalName")->text, language.local);
    EXPECT_EQ(p.run.get<pitch::ui::Text>("Canvas/Stage/VisitName")->text, language.stageOpponent);
    EXPECT_EQ(Settings::getString("Visit"), "England");

    pitch::SceneManager::loadScene("matchstart");
    p.run.frames(3);
    EXPECT_EQ(p.run.get<pitch::ui::Text>("Canvas/HUD/ScorerPanel/NameLocal")->text, language.shortLocal);
    EXPECT_EQ(p.run.get<pitch::ui::Text>("Canvas/HUD/ScorerPanel/NameVisit")->text, language.shortVisit);
  }
  kit::Translator::SetLanguage(pitch::SystemLanguage::English);
}
