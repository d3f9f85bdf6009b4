// The full-time panel as a player meets it, for every result, at both screen shapes and in both
// languages: a way home on every panel, the cup's moment when the final is won, the crowd under
// the panel, no two texts over each other and every button's label on one line.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "football/FullTimePanel.h"
#include "football/HomeButtonHUD.h"
#include "football/MatchStats.h"
#include "football/PlayMatchHUD.h"
#include "kit/CupPath.h"
#include "kit/Translator.h"
#include "tests/game/MatchScene.h"

using namespace football;
using matchtest::MatchScene;

namespace {

struct Ink {
  pitch::Rect box;
  std::string text;
};

// Where a label's letters are: its one-line size inside its rectangle, placed by its alignment.
Ink inkOf(pitch::ui::Text& t) {
  auto* rt = t.getComponent<pitch::ui::RectTransform>();
  const pitch::Rect r = rt->screenRect();
  const float scale = r.width / std::max(1.0f, rt->rect().width);
  pitch::Vec2 size = t.preferredSize() * scale;
  size.x = std::min(size.x, r.width);
  size.y = std::min(size.y, r.height);
  const int a = static_cast<int>(t.alignment);
  const float fx = a % 3 == 0 ? 0.0f : a % 3 == 1 ? 0.5f : 1.0f;
  const float fy = a / 3 == 0 ? 1.0f : a / 3 == 1 ? 0.5f : 0.0f;
  return {{r.x + (r.width - size.x) * fx, r.y + (r.height - size.y) * fy, size.x, size.y}, t.text};
}

bool overlap(const pitch::Rect& a, const pitch::Rect& b) {
  return a.x < b.xMax() - 1 && b.x < a.xMax() - 1 && a.y < b.yMax() - 1 && b.y < a.yMax() - 1;
}

// The panel after the whistle of a match held at `local` : `visit`, once the routine shows it.
void playToThePanel(MatchScene& m, int local, int visit) {
  m.kickOff();
  m.clock()->timeMatchOptions = 1000000000;
  m.core()->score_local = local;
  m.core()->score_visiting = visit;
  m.clock()->timeMatch = 3660;
  m.seconds(6.5);
}

}  // namespace

TEST(EndPanel, EveryResultHasAWayHomeAndReadsCleanlyAtBothShapesInBothLanguages) {
  struct Case {
    const char* name;
    int local, visit;
    bool cup;
    int stage;
  };
  const Case cases[] = {{"friendly win", 2, 1, false, 0},
                        {"cup win", 2, 1, true, 2},
                        {"cup won", 3, 0, true, 6},
                        {"loss", 0, 1, false, 0},
                        {"draw", 1, 1, true, 3}};
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1560, 720}})
    for (const auto language : {pitch::SystemLanguage::English, pitch::SystemLanguage::Spanish})
      for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << w << "x" << h
                                        << (language == pitch::SystemLanguage::Spanish ? " in Spanish" : ""));
        scenetest::Window window(w, h);
        MatchScene m;
        ASSERT_TRUE(m.loaded());
        kit::Translator::SetLanguage(language);
        kit::CupPath::cup = c.cup;
        kit::CupPath::stageIndex = c.stage;
        playToThePanel(m, c.local, c.visit);
        pitch::GameObject* panel = m.world().find("Canvas/complete");
        ASSERT_TRUE(panel);
        ASSERT_EQ(panel->transform()->localScale().x, 1);

        // A way home, whatever the result.
        std::vector<HomeButtonHUD*> homes;
        panel->getComponentsInChildren<HomeButtonHUD>(homes);
        int homesShown = 0;
        for (HomeButtonHUD* home : homes) homesShown += home->gameObject()->activeInHierarchy() ? 1 : 0;
        EXPECT_EQ(homesShown, 1);

        // Going on first, playing again next, home last, whichever of them the result shows; the
        // HUD's clock box, whose time the card repeats, does not stick out above it.
        std::vector<pitch::ui::Button*> buttons;
        panel->getComponentsInChildren<pitch::ui::Button>(buttons);
        std::vector<std::pair<int, float>> ranked;  // rank, height on screen
        for (pitch::ui::Button* b : buttons) {
          pitch::GameObject* go = b->gameObject();
          if (!go->activeInHierarchy()) continue;
          const int rank = go->name == "nextButton"            ? 0
                           : go->getComponent<PlayMatchHUD>()  ? 1
                           : go->getComponent<HomeButtonHUD>() ? 2
                                                               : -1;
          if (rank >= 0)
            ranked.emplace_back(rank, go->getComponent<pitch::ui::RectTransform>()->screenRect().center().y);
        }
        std::sort(ranked.begin(), ranked.end());
        for (size_t i = 1; i < ranked.size(); ++i) EXPECT_GT(ranked[i - 1].second, ranked[i].second) << "button " << i;
        EXPECT_FALSE(m.world().find("Canvas/ClockBack")->getComponent<pitch::ui::Image>()->enabled());
        EXPECT_FALSE(m.world().find("Canvas/Clock")->getComponent<pitch::ui::Text>()->enabled());

        // The cup's moment is the whole card when the final is won.
        const bool won = c.cup && c.stage >= 6;
        EXPECT_EQ(m.world().find("Canvas/complete/Card/Youwin/congratsMessage/Cheer") != nullptr, won);
        EXPECT_EQ(m.world().find("Canvas/complete/Card/Youwin/congratsMessage/Confetti") != nullptr, won);
        // The crowd is heard under the panel though the match's sound is silenced.
        auto* crowd = m.world().find("Canvas/complete/Crowd");
        ASSERT_TRUE(crowd);
        EXPECT_TRUE(crowd->getComponent<pitch::AudioSource>()->isPlaying());
        EXPECT_EQ(pitch::AudioListener::volume(), 0);

        // Texts in view: none over another; button labels on one line.
        std::vector<pitch::ui::Text*> texts;
        panel->getComponentsInChildren<pitch::ui::Text>(texts);
        std::vector<Ink> inks;
        for (pitch::ui::Text* t : texts) {
          if (!t->gameObject()->activeInHierarchy() || t->text.empty()) continue;
          // Under the won cup's own card the ordinary panel is covered, not read.
          if (won &&
              !t->transform()->isChildOf(m.world().find("Canvas/complete/Card/Youwin/congratsMessage")->transform()))
            continue;
          if (t->gameObject()->transform()->parent()->gameObject()->getComponent<pitch::ui::Button>()) {
            auto* rt = t->getComponent<pitch::ui::RectTransform>();
            EXPECT_LE(t->preferredSize().x, rt->rect().width) << "\"" << t->text << "\" wraps";
          }
          inks.push_back(inkOf(*t));
        }
        EXPECT_GE(inks.size(), 3u);
        for (size_t i = 0; i < inks.size(); ++i)
          for (size_t j = i + 1; j < inks.size(); ++j)
            EXPECT_FALSE(overlap(inks[i].box, inks[j].box))
                << "\"" << inks[i].text << "\" and \"" << inks[j].text << "\"";
      }
  kit::Translator::SetLanguage(pitch::SystemLanguage::English);
}

TEST(EndPanel, AnOwnGoalIsMarkedInThePlayersLanguage) {
  pitch::resetProcessState();
  pitch::log::setEcho(false);
  MatchStats stats;
  stats.goals.push_back({"Sean Dalton", true, true, 41, 0});
  stats.goals.push_back({"Kai Hartmann", true, false, 50, 0});
  stats.goals.push_back({"Bastien Ferrand", false, false, 7, 0});
  const std::pair<pitch::SystemLanguage, const char*> cases[] = {
      {pitch::SystemLanguage::English, "Dalton 41' (og)\nHartmann 50'"},
      {pitch::SystemLanguage::Spanish, "Dalton 41' (p.p.)\nHartmann 50'"},
  };
  for (const auto& [language, lines] : cases) {
    kit::Translator::SetLanguage(language);
    EXPECT_EQ(FullTimePanel::scorerLines(stats, true), lines);
    EXPECT_EQ(FullTimePanel::scorerLines(stats, false), "Ferrand 7'");
  }
  kit::Translator::SetLanguage(pitch::SystemLanguage::English);
}
