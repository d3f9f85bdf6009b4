// The screens of cricket, the shoot-out, the level game, the drill and level selection as they
// stand in play, read in English and in Spanish: in Spanish no word on them is one that only the
// English text table has (every text shown comes from the Spanish table, or is a name), and in
// both languages every text fits its box at the size it is drawn (no word split over two lines,
// nothing spilling out).

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "engine/services/Locale.h"
#include "engine/services/Resources.h"
#include "engine/ui/RectTransform.h"
#include "frontend/mainmenuscript.h"
#include "kit/SpriteSheet.h"
#include "kit/Translator.h"
#include "minigames/levels/LevelGame.h"
#include "tests/game/CricketScene.h"
#include "tests/game/ShootoutScene.h"

using pitch::SystemLanguage;

namespace {

// Lengths are in bytes, not letters, and words under three bytes are dropped: "Over 3, el año"
// gives "over" and "año", while "el" and the digit go. Only ASCII letters are lowered, so "Última"
// and "última" come out as different words. Tables, screens and names are all split here, so they
// compare alike.
std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> out;
  std::string w;
  auto flush = [&] {
    if (w.size() >= 3) out.push_back(w);
    w.clear();
  };
  // Unsigned, because isalpha must not be given a negative value and a plain char holding a UTF-8
  // byte may be one.
  for (unsigned char c : text) {
    if (std::isalpha(c))
      w += static_cast<char>(std::tolower(c));
    else if (c >= 0x80)
      w += static_cast<char>(c);  // an accented letter belongs to its word
    else
      flush();
  }
  // The last word has no separator after it, so without this call it would be lost.
  flush();
  return out;
}

// Collects the words of one language's table from lines of the form "key = text"; the key's own
// words are not counted. A file that cannot be opened gives an empty set.
std::set<std::string> tableWords(const char* language) {
  std::set<std::string> words;
  std::ifstream in(std::string(PITCHSIDE_ASSETS) + "/text/game/" + language + ".txt");
  std::string line;
  while (std::getline(in, line)) {
    const size_t eq = line.find(" = ");
    if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
    std::string text = line.substr(eq + 3);
    // Placeholders are filled in at run time, so their names must not count as words of the
    // language. For "{0} to win", b is 0 and the closing brace is at 2, so three characters go and
    // " to win" is left.
    for (size_t b; (b = text.find('{')) != std::string::npos;) text.erase(b, text.find('}', b) - b + 1);
    for (const std::string& w : wordsOf(text)) words.insert(w);
  }
  return words;
}

// Words only the English table has: seen on a Spanish screen, a text did not come from the
// Spanish table.
const std::set<std::string>& englishOnly() {
  // Built on the first call and kept for the process, so the two tables are read once however many
  // screens are checked.
  static const std::set<std::string> only = [] {
    const std::set<std::string> en = tableWords("English"), es = tableWords("Spanish");
    std::set<std::string> o;
    // set_difference needs both ranges sorted, which std::set guarantees. A word spelt the same in
    // both tables drops out here, so seeing it on a Spanish screen proves nothing and is not
    // reported.
    std::set_difference(en.begin(), en.end(), es.begin(), es.end(), std::inserter(o, o.end()));
    return o;
  }();
  return only;
}

// Whether a label's text fits its rectangle at the size it is drawn: the best fit's smallest when
// it has one, never a word split over two lines.
bool fits(pitch::ui::Text& t, std::string& why) {
  auto* rt = t.getComponent<pitch::ui::RectTransform>();
  if (!rt) return true;
  const pitch::Rect r = rt->rect();
  pitch::FontPtr font = pitch::Font::get(t.font);
  pitch::TextStyle st;
  // Best fit may shrink a text down to its minimum, so only a text too big even at that size
  // counts as spilling.
  st.size = static_cast<float>(t.bestFit ? t.bestFitMinSize : t.fontSize);
  st.lineSpacing = t.lineSpacing;
  // With wrapping on, a long text grows in height instead of width, so the height test below is
  // what catches too many lines.
  st.wrapWidth = t.wrap ? r.width : 0;
  const pitch::Vec2 m = font->measure(t.text, st);
  float widest = 0;
  pitch::TextStyle one = st;
  one.wrapWidth = 0;
  std::istringstream words(t.text);
  // Each word is measured alone and unwrapped: a measure wrapped to the box could stay within its
  // width by breaking a long word, which would hide the split.
  for (std::string w; words >> w;) widest = std::max(widest, font->measure(w, one).x);
  std::ostringstream o;
  o << m.x << "x" << m.y << " (widest word " << widest << ") in " << r.width << "x" << r.height;
  why = o.str();
  // One unit of slack absorbs rounding: in a box 200 wide, a text measuring 201 passes and one
  // measuring 201.5 fails.
  return m.x <= r.width + 1 && m.y <= r.height + 1 && widest <= r.width + 1;
}

// Every text shown in the world: labels and 3D text meshes on active objects.
void checkScreen(pitch::World& world, SystemLanguage language, const std::set<std::string>& names,
                 const std::string& where) {
  // Tags every failure below with the screen and the language, since the same checks run for many
  // of both.
  SCOPED_TRACE(where + (language == SystemLanguage::Spanish ? " in Spanish" : " in English"));
  std::vector<pitch::ui::Text*> labels;
  world.findObjectsOfType(labels);
  int seen = 0;
  // Only Spanish screens are searched for foreign words; on English ones the labels are checked
  // for fit alone. Names are let through because a team or player may share a word with the
  // English table.
  auto read = [&](const std::string& text) {
    if (language != SystemLanguage::Spanish) return;
    for (const std::string& w : wordsOf(text))
      EXPECT_TRUE(!englishOnly().count(w) || names.count(w)) << "\"" << text << "\": English \"" << w << "\"";
  };
  for (pitch::ui::Text* t : labels) {
    // Skips what a player cannot see: hidden objects, disabled or empty labels and fully
    // transparent ones. A label that is partly faded still counts.
    if (!t->gameObject()->activeInHierarchy() || !t->enabled() || t->text.empty() || t->color.a <= 0) continue;
    ++seen;
    read(t->text);
    std::string why;
    EXPECT_TRUE(fits(*t, why)) << "\"" << t->text << "\" spills out of " << t->gameObject()->name << ": " << why;
  }
  std::vector<pitch::TextMesh*> meshes;
  world.findObjectsOfType(meshes);
  // Meshes in the world have no box to fit, so only their words are read, and they do not add to
  // the count of labels seen.
  for (pitch::TextMesh* m : meshes)
    if (m->gameObject()->activeInHierarchy() && m->pitch::Behaviour::enabled()) read(m->text);
  // A screen with no visible label would pass every check above without testing anything, so at
  // least one is required.
  EXPECT_GT(seen, 0);
}

// Reads the teams the game holds at the moment, so call it once the scene is loaded; without team
// data the set is empty. Names are split by wordsOf, so that each part matches the words read off
// a screen.
std::set<std::string> cricketNames() {
  std::set<std::string> names;
  if (cricket::TeamData* d = cricket::TeamData::single.get())
    for (const cricket::Team& t : d->teams) {
      for (const std::string& w : wordsOf(t.name)) names.insert(w);
      for (const cricket::Player1& p : t.players)
        for (const std::string& w : wordsOf(p.name)) names.insert(w);
    }
  return names;
}

constexpr SystemLanguage kLanguages[] = {SystemLanguage::English, SystemLanguage::Spanish};

// The device speaks the language from before the scene loads, as a player's phone does.
struct DeviceLanguage {
  // Declare it before the scene: the variable must be set when the scene starts, and being
  // destroyed after the scene, it keeps the language until the run is over.
  explicit DeviceLanguage(SystemLanguage language) {
    setenv("LC_ALL", language == SystemLanguage::Spanish ? "es_ES.UTF-8" : "en_GB.UTF-8", 1);
  }
  ~DeviceLanguage() {
    unsetenv("LC_ALL");
    // The translator's language is shared by the whole process, so it goes back to English for the
    // tests that follow.
    kit::Translator::SetLanguage(SystemLanguage::English);
  }
};

}  // namespace

TEST(ScreensInSpanish, CricketFromTheTeamChoiceThroughAnInningsToItsEnd) {
  using crickettest::CricketScene;
  using ST = cricket::Pitch::StrikeType;
  for (const SystemLanguage language : kLanguages) {
    DeviceLanguage device(language);
    CricketScene s(51);
    ASSERT_TRUE(s.loaded());
    // Makes sure the language really came from the environment; otherwise the Spanish pass could
    // be reading English screens.
    ASSERT_EQ(kit::Translator::Language(), static_cast<int>(language));
    s.frames(2);
    const std::set<std::string> names = cricketNames();
    checkScreen(s.world(), language, names, "the side choice");
    // The ground's LED hoardings are pictures: they carry the language's words too.
    auto hoardingIn = [](SystemLanguage l) { return l == SystemLanguage::Spanish ? "hoarding:Spanish" : "hoarding"; };
    kit::SpriteSheet* boards = s.world().find("Sheets/Hoarding")->getComponent<kit::SpriteSheet>();
    ASSERT_TRUE(boards && boards->sprite(0));
    EXPECT_EQ(boards->sprite(0)->texture->description, hoardingIn(language));
    s.onlyDelivery("Good length");
    // A target of 1 in each of the ten entries lets a single six win an innings.
    s.tournament()->runsRequiredProgression.assign(10, 1);
    s.chooseBatting(4);
    s.chooseMode(true);
    s.pressPlay();
    ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().betweenPoolMatchesEnable); }));
    s.frames(2);
    checkScreen(s.world(), language, names, "the pool panel");
    s.seconds(0.3);
    s.tapScreen();
    // A catch: the out banner, then the card with the dismissal and a tip.
    ASSERT_TRUE(s.toNextDelivery());
    // A key that plays no shot makes the swing keys' hint speak to a keyboard.
    pitch::input::pushKey("z", true);
    s.frames(1);
    pitch::input::pushKey("z", false);
    s.frames(1);
    checkScreen(s.world(), language, names, "the swing keys at a keyboard");
    ASSERT_TRUE(s.toRelease());
    // The shot and its timing belong to the "Good length" delivery chosen above: Left at 0.65 is
    // caught, and Right at 0.78 further down goes for six. Changing the delivery means finding
    // both again.
    s.swingAt(ST::Left, 0.65);
    ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().enableToShowOut); }, 3));
    s.frames(1);
    checkScreen(s.world(), language, names, "the out banner and the timing cue");
    ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().batOrderDisplayControl); }, 5));
    s.frames(1);
    checkScreen(s.world(), language, names, "the batting card after a catch");
    // The pause menu of the innings.
    s.tap(s.world().find("Canvas/MenuButton"));
    // Counted in frames, which pass whether or not the pause holds game time still.
    s.frames(130);
    checkScreen(s.world(), language, names, "the innings' pause menu");
    s.tap(s.world().find("PauseMenu/Menu/Card/Resume"));
    // A six wins the innings.
    s.seconds(0.3);
    s.tapScreen();
    ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().gameplayDisplayControl); }, 2));
    ASSERT_TRUE(s.toRelease());
    s.swingAt(ST::Right, 0.78);
    ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().enableToShowWin); }, 6));
    s.frames(1);
    checkScreen(s.world(), language, names, "the win panel");
    const SystemLanguage other =
        language == SystemLanguage::Spanish ? SystemLanguage::English : SystemLanguage::Spanish;
    // Switches language while the scene is running. The sprite is fetched again afterwards, so the
    // check sees the picture now in use and not the one from before the change.
    kit::Translator::SetLanguage(other);
    EXPECT_EQ(boards->sprite(0)->texture->description, hoardingIn(other)) << "the boards follow a change of language";
  }
}

TEST(ScreensInSpanish, CricketsKnockOutChampionsAndLossPanelsAtBothShapes) {
  using crickettest::CricketScene;
  using ST = cricket::Pitch::StrikeType;
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1560, 720}})
    for (const SystemLanguage language : kLanguages) {
      SCOPED_TRACE(w);
      DeviceLanguage device(language);
      // The window must exist before the scene is built, because a run takes its size on
      // construction, ahead of the first load.
      scenetest::Window window(w, h);
      {
        // One six wins every innings: through the pools to the bracket and the title.
        CricketScene s(56);
        ASSERT_TRUE(s.loaded());
        const std::set<std::string> names = cricketNames();
        s.onlyDelivery("Good length");
        s.tournament()->runsRequiredProgression.assign(10, 1);
        s.chooseBatting(2);
        s.chooseMode(true);
        s.pressPlay();
        bool sawKnockOut = false;
        // Each pass waits for one of three panels, reads it if it is the knock-out or champions'
        // one, then wins an innings with a six. The champions' panel ends the loop; twelve passes
        // are the limit, and the checks after it fail if the title was not reached by then.
        for (int innings = 0; innings < 12; ++innings) {
          cricket::UIInfo& ui = s.ui();
          ASSERT_TRUE(s.until([&] {
            return CricketScene::shown(ui.betweenPoolMatchesEnable) ||
                   CricketScene::shown(ui.betweenFinalsMatchesEnable) ||
                   CricketScene::shown(ui.enableToShowCompleteVictory);
          }));
          s.frames(2);
          if (CricketScene::shown(ui.enableToShowCompleteVictory)) {
            checkScreen(s.world(), language, names, "the champions' panel");
            break;
          }
          if (CricketScene::shown(ui.betweenFinalsMatchesEnable)) {
            sawKnockOut = true;
            checkScreen(s.world(), language, names, "the knock-out panel");
          }
          s.seconds(0.3);
          s.tapScreen();
          ASSERT_TRUE(s.toNextDelivery());
          ASSERT_TRUE(s.toRelease());
          s.swingAt(ST::Right, 0.78);
          ASSERT_TRUE(s.until([&] { return CricketScene::shown(ui.enableToShowWin); }, 6));
          s.seconds(0.3);
          s.tapScreen();
        }
        // Without this, a tournament that skipped the knock-out panel would pass with that screen
        // unread.
        EXPECT_TRUE(sawKnockOut);
        EXPECT_TRUE(CricketScene::shown(s.ui().enableToShowCompleteVictory));
      }
      {
        // A single match lost: the last pair's striker bowled.
        CricketScene s(57);
        ASSERT_TRUE(s.loaded());
        const std::set<std::string> names = cricketNames();
        s.onlyDelivery("Full on the stumps");
        s.chooseBatting(0);
        s.chooseFielding(1);
        s.pressPlay();
        std::vector<cricket::Player1>& players = s.gm()->playerTeam()->players;
        // Leaves only players 0 and 1 in, so one wicket ends the innings. No shot is played at the
        // delivery on the stumps, and the striker is bowled.
        for (size_t i = 2; i < players.size(); ++i) players[i].isOut = true;
        ASSERT_TRUE(s.toNextDelivery());
        ASSERT_TRUE(s.until([&] { return CricketScene::shown(s.ui().enableToShowLoss); }, 10));
        s.frames(2);
        checkScreen(s.world(), language, names, "the loss panel");
      }
    }
}

TEST(ScreensInSpanish, TheShootOutItsSaveItsResultAndItsPauseMenu) {
  using minigames::SimpleMatchLogic;
  using shootouttest::ShootoutScene;
  for (const SystemLanguage language : kLanguages) {
    DeviceLanguage device(language);
    ShootoutScene s(52);
    ASSERT_TRUE(s.loaded());
    s.frames(2);
    // No names are allowed for here, so in Spanish any English-only word fails.
    checkScreen(s.world(), language, {}, "the player's kick");
    // The turn counter is set by hand and NextTurn moves on from it, which reaches the computer's
    // kick without playing the earlier ones.
    SimpleMatchLogic::_count = 3;
    s.logic()->NextTurn();
    s.frames(3);
    checkScreen(s.world(), language, {}, "the computer's kick over the wall");
    s.world().find("Canvas/Pause")->getComponent<pitch::ui::Button>()->onClick.front().invoke();
    s.frames(130);
    checkScreen(s.world(), language, {}, "the pause menu");
    s.world().find("PauseMenu")->sendMessage("pause");
    // Three goals to one with the counter at 10 makes the next NextTurn show the result instead of
    // another kick.
    SimpleMatchLogic::MyGoal = 3;
    SimpleMatchLogic::AiGoal = 1;
    SimpleMatchLogic::_count = 10;
    s.logic()->NextTurn();
    s.frames(1);
    checkScreen(s.world(), language, {}, "the result of a won shoot-out");
  }
}

TEST(ScreensInSpanish, TheLevelGameTheDrillAndLevelSelectionAtBothShapes) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1560, 720}})
    for (const SystemLanguage language : kLanguages) {
      SCOPED_TRACE(w);
      DeviceLanguage device(language);
      scenetest::Window window(w, h);
      {
        // The directory is declared before the run, so it is removed only after the run has ended.
        // The braces finish each scene before the next one is built.
        scenetest::DataDir dir;
        scenetest::SceneRun run("GamePlay", dir.path(), 53);
        ASSERT_TRUE(run.loaded());
        run.frames(2);
        checkScreen(run.world(), language, {}, "a level's first shot");
        // Puts the level at its last shot with one goal scored, so that deciding this shot as a
        // goal ends it as passed. It has to follow the load, since building the run resets the
        // process state.
        minigames::LevelGame::shot = minigames::LevelGame::kShots - 1;
        minigames::LevelGame::goals = 1;
        run.world().findObjectOfType<minigames::LevelGame>()->shotDecided(true);
        run.seconds(2.1);
        checkScreen(run.world(), language, {}, "a level passed");
      }
      {
        scenetest::DataDir dir;
        scenetest::SceneRun run("6.SimpleSoundLogic", dir.path(), 54);
        ASSERT_TRUE(run.loaded());
        run.seconds(3.2);  // the first shot, its verdict and the hint
        checkScreen(run.world(), language, {}, "the drill");
      }
      {
        scenetest::DataDir dir;
        scenetest::SceneRun run("MainMenu", dir.path(), 55);
        ASSERT_TRUE(run.loaded());
        run.frames(1);
        // The panels are switched directly, so that the level grid is neither covered by the
        // others nor dependent on the way a player gets to it.
        run.find("Canvas/LoadingOverlay")->setActive(false);
        run.find("Canvas/Instructions")->setActive(false);
        run.find("Canvas/LevelSelect")->setActive(true);
        run.seconds(0.3);
        run.tap("Canvas/LevelSelect/Card/Grid/Level4");
        checkScreen(run.world(), language, {}, "level selection on a locked level");
        run.find("Canvas/LevelSelect")->setActive(false);
        // The choice of games, opened again after a visit to the shop.
        auto* menu = run.world().findObjectOfType<frontend::mainmenuscript>();
        menu->SelectToplay();
        run.seconds(0.2);
        menu->ShopPanel();
        run.seconds(0.5);
        menu->ShopClose();
        menu->SelectToplay();
        run.seconds(1.5);
        checkScreen(run.world(), language, {}, "the choice of games after the shop");
        menu->Cricket();
        // A single frame, so that the loading screen is read before the game moves on to the
        // match.
        run.frames(1);
        checkScreen(run.world(), language, {}, "cricket's loading screen");
      }
    }
}
