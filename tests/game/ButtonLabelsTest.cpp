// Every button of every scene, at a 16:9 and a 19.5:9 screen and in English and Spanish: its
// word stays on one line inside its label, at a size that is not squeezed far below the label's
// own (a word that only fits by shrinking to a crumb reads as broken as one that wraps).

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/TranslatableTextMesh.h"
#include "kit/Translator.h"
#include "tests/game/SceneRun.h"

using scenetest::SceneRun;

TEST(ButtonLabels, EveryButtonsWordFitsOneLineAtBothShapesInBothLanguages) {
  const char* scenes[] = {"AgeScreen",   "MainMenu",   "TeamSelection", "Football_Match",     "Stadium",
                          "PlayerEntry", "matchstart", "GamePlay",      "7.SimpleMatchLogic", "6.SimpleSoundLogic",
                          "Cricket"};
  int checked = 0;
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1560, 720}})
    for (const auto language : {pitch::SystemLanguage::English, pitch::SystemLanguage::Spanish})
      for (const char* scene : scenes) {
        SCOPED_TRACE(testing::Message() << scene << " at " << w << "x" << h
                                        << (language == pitch::SystemLanguage::Spanish ? " in Spanish" : ""));
        scenetest::Window window(w, h);
        scenetest::DataDir dir;
        SceneRun run(scene, dir.path());
        ASSERT_TRUE(run.loaded());
        kit::Translator::SetLanguage(language);
        run.frames(1);
        // Panels not shown yet are read too: their words as the text table gives them.
        std::vector<pitch::ui::Button*> buttons;
        for (pitch::GameObject* root : run.world().roots()) root->getComponentsInChildren(buttons, true);
        for (pitch::ui::Button* b : buttons) {
          std::vector<pitch::ui::Text*> texts;
          b->gameObject()->getComponentsInChildren(texts, true);
          for (pitch::ui::Text* t : texts) {
            auto* rt = t->getComponent<pitch::ui::RectTransform>();
            if (auto* tt = t->getComponent<kit::TranslatableText>()) t->text = tt->value.WithArgs(tt->args);
            if (!rt || t->text.empty()) continue;
            const pitch::Rect r = rt->rect();
            const pitch::ui::Text::Fit fit = t->fitIn(r);
            const std::string where = t->gameObject()->name + " of " + b->gameObject()->name;
            EXPECT_EQ(fit.lines, 1) << "\"" << t->text << "\" (" << where << ") wraps";
            EXPECT_LE(fit.extent.x, r.width + 0.5f) << "\"" << t->text << "\" (" << where << ") runs out";
            const int own = t->bestFit ? t->bestFitMaxSize : t->fontSize;
            EXPECT_GE(fit.size * 100, own * 85) << "\"" << t->text << "\" (" << where << ") shrinks to " << fit.size;
            ++checked;
          }
        }
      }
  EXPECT_GT(checked, 400);
  kit::Translator::SetLanguage(pitch::SystemLanguage::English);
}
