// A whole cup, headless: from group match 1 to the final, every match played by the autopilot
// through the on-screen controls, each stage screen's play button and each win's Next button
// pressed by touch. The autopilot plays; the test makes every match a win (it gives the player's
// side the lead just before the final whistle) so the path can be followed to its end. The stage
// index is printed at each step.

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "football/Ball.h"
#include "football/CoreGame.h"
#include "football/ScorerTimeHUD.h"
#include "football/TeamKit.h"
#include "football/TeamList.h"
#include "kit/CupPath.h"
#include "kit/Translator.h"
#include "tests/game/SceneRun.h"

using scenetest::SceneRun;

namespace {

// Plays the match on screen to its final whistle; false if it never ends. `farthest` is how far
// the ball got from the centre spot, to see that the match was played.
bool playToTheWhistle(SceneRun& run, int& local, int& visit, int& played, float& farthest) {
  for (int i = 0; i < 60 * 120; ++i) {
    auto* core = run.world().findObjectOfType<football::CoreGame>();
    football::ScorerTimeHUD* clock = core ? core->scorerTime.get() : nullptr;
    if (!core || !clock) {
      ADD_FAILURE() << "no match on screen: " << run.scene() << " core " << (core != nullptr) << " clock "
                    << (clock != nullptr);
      return false;
    }
    if (core->end) {
      local = core->score_local;
      visit = core->score_visiting;
      return true;
    }
    if (core->Ball) farthest = std::max(farthest, core->Ball->transform()->position().magnitude());
    if (clock->minutes >= 60 && core->score_local <= core->score_visiting) {
      if (played < 0) played = core->score_local * 100 + core->score_visiting;
      core->score_local = core->score_visiting + 1;
    }
    run.frames(1);
  }
  return false;
}

}  // namespace

TEST(CupPath, FromTheFirstGroupMatchToTheFinalWithTheAutopilot) {
  scenetest::DataDir dir;
  pitch::resetProcessState();
  {
    SceneRun seed("AgeScreen", dir.path(), 1, false, false);
    pitch::Settings::setString("Local", "EEUU");
    pitch::Settings::setInt("TimeMatch", 2);  // a short match: about 40 s of play
  }
  kit::CupPath::cup = true;
  kit::CupPath::stageIndex = 1;
  SceneRun run("Football_Match", dir.path(), 4, true, false);
  ASSERT_TRUE(run.loaded());

  const std::vector<std::string> titles = {"group stage match 1", "group stage match 2", "Quater Final Match 1",
                                           "Semi Final",          "Semi Final Match2",   "Final Match"};
  const std::vector<std::string> opponents = {"England", "Brazil", "Argentina", "Italy", "France", "Germany"};
  const std::vector<std::string> shownTitles = {"Group match 1", "Group match 2", "Quarter-final",
                                                "Semi-final 1",  "Semi-final 2",  "Final"};
  for (int stage = 1; stage <= 6; ++stage) {
    SCOPED_TRACE(testing::Message() << "stage " << stage);
    ASSERT_TRUE(run.runUntilScene("Football_Match", 3));
    run.seconds(0.5);
    ASSERT_EQ(kit::CupPath::stageIndex, stage);
    EXPECT_EQ(run.get<pitch::ui::Text>("Canvas/Stage/Matchname")->text, titles[static_cast<size_t>(stage - 1)]);
    EXPECT_EQ(run.get<pitch::ui::Text>("Canvas/Stage/Title")->text, shownTitles[static_cast<size_t>(stage - 1)]);
    // Stage 5 would draw EEUU, the player's own team: France comes instead.
    EXPECT_EQ(pitch::Settings::getString("Visit"), opponents[static_cast<size_t>(stage - 1)]);
    ASSERT_TRUE(run.tap("Canvas/Play"));
    ASSERT_TRUE(run.runUntilScene("matchstart", 2.5));

    int local = 0, visit = 0, played = -1;
    float farthest = 0;
    ASSERT_TRUE(playToTheWhistle(run, local, visit, played, farthest));
    std::cout << "[ cup      ] stage " << kit::CupPath::stageIndex << " \"" << titles[static_cast<size_t>(stage - 1)]
              << "\": EEUU " << local << " - " << visit << " " << opponents[static_cast<size_t>(stage - 1)]
              << (played >= 0 ? " (played " + std::to_string(played / 100) + " - " + std::to_string(played % 100) +
                                    ", lead given)"
                              : "")
              << "\n";
    ASSERT_GT(local, visit);
    EXPECT_GT(farthest, 5.0f);  // the ball was played well away from the centre spot
    // The end panel's parts as the match knows them, wherever its layout puts them. The panel
    // comes up after the celebration, some five seconds after the whistle.
    auto* core = run.world().findObjectOfType<football::CoreGame>();
    ASSERT_TRUE(core);
    for (int i = 0; i < 80 && !(core->completepanel && core->completepanel->transform()->localScale().x > 0); ++i)
      run.seconds(0.1);
    ASSERT_TRUE(core->completepanel);
    auto shown = [](const pitch::Ref<pitch::GameObject>& go) { return go && go->activeInHierarchy(); };
    EXPECT_TRUE(shown(core->Youwin));
    EXPECT_FALSE(shown(core->normalButtons));
    if (stage < 6) {
      ASSERT_TRUE(shown(core->nextButton));
      EXPECT_FALSE(shown(core->congratsMessage));
      ASSERT_TRUE(run.tap(core->nextButton->path()));
      run.seconds(0.9);
      EXPECT_EQ(kit::CupPath::stageIndex, stage);  // newdelay waits a second
      run.seconds(0.2);
      EXPECT_EQ(kit::CupPath::stageIndex, stage + 1);
      // As before the first stage: the anthems, then the walk-on, then the stage screen.
      ASSERT_TRUE(run.runUntilScene("Stadium", 2));
      run.seconds(0.5);
      ASSERT_TRUE(run.tap("Canvas/Skip"));
      ASSERT_TRUE(run.runUntilScene("PlayerEntry", 3));
      run.seconds(0.5);
      ASSERT_TRUE(run.tap("Canvas/ToMatch"));
    } else {
      // The final won: the cup is won, and there is no next stage.
      EXPECT_TRUE(shown(core->congratsMessage));
      EXPECT_FALSE(shown(core->nextButton));
      EXPECT_FALSE(shown(core->againButton));
    }
  }
  EXPECT_EQ(kit::CupPath::stageIndex, 6);
  EXPECT_TRUE(kit::CupPath::cup);
}

// Every stage's screen reads the same way in both languages: the title from the text table (the
// rules' own title kept as they write it), one line about the stage, and the path with the stage
// to play marked.
TEST(CupPath, StageScreensShowTheirTitleAndLineInBothLanguages) {
  struct Language {
    pitch::SystemLanguage id;
    std::vector<std::string> titles;
  };
  const Language languages[] = {
      {pitch::SystemLanguage::English,
       {"Group match 1", "Group match 2", "Quarter-final", "Semi-final 1", "Semi-final 2", "Final"}},
      {pitch::SystemLanguage::Spanish,
       {"Partido de grupo 1", "Partido de grupo 2", "Cuartos de final", "Semifinal 1", "Semifinal 2", "Final"}},
  };
  const std::vector<std::string> rules = {"group stage match 1", "group stage match 2", "Quater Final Match 1",
                                          "Semi Final",          "Semi Final Match2",   "Final Match"};
  for (const Language& language : languages)
    for (int stage = 1; stage <= 6; ++stage) {
      SCOPED_TRACE(testing::Message() << "stage " << stage << " language " << static_cast<int>(language.id));
      scenetest::DataDir dir;
      SceneRun run("Football_Match", dir.path(), 1);
      ASSERT_TRUE(run.loaded());
      kit::Translator::SetLanguage(language.id);
      kit::CupPath::cup = true;
      kit::CupPath::stageIndex = stage;
      run.frames(2);
      EXPECT_EQ(run.get<pitch::ui::Text>("Canvas/Stage/Title")->text, language.titles[static_cast<size_t>(stage - 1)]);
      EXPECT_EQ(run.get<pitch::ui::Text>("Canvas/Stage/Matchname")->text, rules[static_cast<size_t>(stage - 1)]);
      const std::string line = run.get<pitch::ui::Text>("Canvas/StageBox/Line")->text;
      EXPECT_EQ(line, kit::Translator::Text("stage.info." + std::to_string(stage)));
      EXPECT_FALSE(line.empty());
      EXPECT_TRUE(run.active("Canvas/StageBox"));
      for (int s = 1; s <= 6; ++s) {
        const pitch::Color c = run.get<pitch::ui::Image>("Canvas/StageBox/Step " + std::to_string(s))->color;
        EXPECT_EQ(c.r > 0.9f, s == stage) << "step " << s;  // the stage to play stands out
      }
    }
  kit::Translator::SetLanguage(pitch::SystemLanguage::English);
}

// The anthems and the walk-on come before the stage screen stores the stage's opponent, so the
// "Visit" they find is whatever was left (the stage before, a friendly, nothing). Both still show
// the team the coming match plays, shield and shirts alike, at every stage; a player whose own
// team a stage would draw (Italy at the semi-final) meets the substitute there too.
TEST(CupPath, TheAnthemsAndTheWalkOnShowTheOpponentTheStagePlays) {
  auto kitOf = [](const char* material) {
    const pitch::MaterialPtr m = pitch::Material::findNamed(material);
    const pitch::TexturePtr t = m ? m->mainTexture() : nullptr;
    return t ? t->description : std::string("(none)");
  };
  auto spriteName = [](const pitch::SpritePtr& s) { return s ? s->name : std::string("(none)"); };
  for (const std::string local : {"EEUU", "Italy"})
    for (int stage = 1; stage <= 6; ++stage) {
      SCOPED_TRACE(testing::Message() << local << " at stage " << stage);
      scenetest::DataDir dir;
      const std::string leftover = stage == 1 ? "Germany" : std::string(football::teams::kNames[stage - 1]);
      std::string opponent;
      {
        SceneRun stadium("Stadium", dir.path(), 1);
        ASSERT_TRUE(stadium.loaded());
        pitch::Settings::setString("Local", local);
        pitch::Settings::setString("Visit", leftover);
        kit::CupPath::cup = true;
        kit::CupPath::stageIndex = stage;
        opponent = football::TeamKit::teamFor("Visit");
        ASSERT_NE(opponent, local);
        ASSERT_NE(opponent, leftover);
        pitch::SceneManager::loadScene("Stadium");
        stadium.seconds(1.5);
        EXPECT_EQ(spriteName(stadium.get<pitch::ui::Image>("Canvas/Banner/VisitShield")->sprite()), opponent);
        EXPECT_EQ(kitOf("LineupVisitSuit"), "Textures/player_" + opponent + "_texture");
        pitch::SceneManager::loadScene("PlayerEntry");
        stadium.seconds(2.5);  // past the shields' one-second refresh
        pitch::GameObject* flag = stadium.find("secondplayerss/VisitFlag");
        ASSERT_TRUE(flag);
        EXPECT_EQ(spriteName(flag->getComponent<pitch::SpriteRenderer>()->sprite), opponent);
        EXPECT_EQ(kitOf("LineupVisitSuit"), "Textures/player_" + opponent + "_texture");
        EXPECT_EQ(spriteName(stadium.get<pitch::SpriteRenderer>("firstplayers/LocalFlag")->sprite), local);
        // What the rules store stays theirs: the stage screen stores the opponent, not these.
        EXPECT_EQ(pitch::Settings::getString("Visit"), leftover);
        pitch::SceneManager::loadScene("Football_Match");
        stadium.frames(3);
        EXPECT_EQ(pitch::Settings::getString("Visit"), opponent);
      }
    }
}
