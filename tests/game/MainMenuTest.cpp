// The main menu of the real scene: what each handler shows, hides, asks for and loads, with the
// delays it promises; the loading overlay; the one-time instructions; the links.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/LastDevice.h"
#include "engine/services/Advertising.h"
#include "engine/services/Links.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/mainmenuscript.h"
#include "kit/Translator.h"
#include "tests/game/SceneRun.h"

using pitch::ads::Request;
using scenetest::SceneRun;

namespace {

// The directory is declared before the run because members are built in declaration order and the
// run takes its path. They are destroyed in reverse, so the scene ends while its directory is
// still there.
struct Menu {
  scenetest::DataDir dir;
  SceneRun run{"MainMenu", dir.path()};
  // Looked up afresh on each call, so no pointer to the script is kept across a scene load. It
  // finds the script only while the main menu's scene is the loaded one.
  frontend::mainmenuscript* script() { return run.world().findObjectOfType<frontend::mainmenuscript>(); }
  // Reaches a handler by its name, without a touch, so a test need not wait for the loading
  // overlay or open the panel its button is on. The name is a plain string, so the compiler does
  // not notice a renamed handler.
  void call(const std::string& handler) { pitch::World::callHandler(script(), handler, {}); }
  bool shown(const std::string& panel) { return run.active("Canvas/" + panel); }
};

}  // namespace

TEST(MainMenu, StartsAwakeWithABannerAndTheLoadingOverlay) {
  Menu m;
  ASSERT_TRUE(m.run.loaded());
  m.run.frames(1);
  EXPECT_TRUE(pitch::Screen::keepAwake());
  // An absolute count, unlike the differences taken in the tests below: it holds only if the
  // counter stands at zero when this scene starts.
  EXPECT_EQ(pitch::ads::count(Request::Banner), 1);
  EXPECT_EQ(pitch::Time::targetFrameRate(), 60);
  EXPECT_TRUE(m.shown("LoadingOverlay"));
  EXPECT_FALSE(m.run.active("MenuMusic"));
  // The overlay asks for its interstitial at 0.9 s and gives way to the music after 3.1 s.
  m.run.seconds(0.85);
  EXPECT_EQ(pitch::ads::count(Request::CompleteInterstitial), 0);
  // The two steps bracket the request: the first frame plus 0.85 s is still short of 0.9 s, and
  // another 0.1 s is past it.
  m.run.seconds(0.1);
  EXPECT_EQ(pitch::ads::count(Request::CompleteInterstitial), 1);
  // Now 0.85 + 0.1 + 2.1 = 3.05 s plus the first frame, just short of 3.1 s; the next 0.1 s passes
  // it. The margin is only 0.05 s, so an extra frame or two stepped above could break the check.
  m.run.seconds(2.1);
  EXPECT_TRUE(m.shown("LoadingOverlay"));
  m.run.seconds(0.1);
  EXPECT_FALSE(m.shown("LoadingOverlay"));
  EXPECT_TRUE(m.run.active("MenuMusic"));
}

// Every case gets its own menu, so a panel opened by one handler cannot make the next case pass.
TEST(MainMenu, HandlersShowAndHidePanelsAndAskForInterstitials) {
  struct Case {
    const char* handler;
    std::vector<const char*> showsBefore;  // made visible first, to see a handler hide it
    std::vector<const char*> shown, hidden;
    int interstitials;
  };
  const Case cases[] = {
      {"CommingSoonPanelActive", {}, {"CommingSoonPanel"}, {}, 0},
      {"Close", {"CommingSoonPanel"}, {}, {"CommingSoonPanel"}, 0},
      {"ShopPanel", {}, {"shop"}, {}, 1},
      {"ShopClose", {"shop"}, {"SelectToPlayPanel"}, {"shop"}, 0},
      {"CoinsPanel", {}, {"coins"}, {}, 1},
      {"CoinClose", {"coins"}, {"SelectToPlayPanel"}, {"coins"}, 0},
      {"SideSelection", {}, {"slideteamselection"}, {}, 0},
      {"SelectToplay", {}, {"SelectToPlayPanel"}, {}, 0},
      {"panel2Open", {}, {"panel2"}, {}, 1},
      {"Clubdetailsopen", {}, {"clubdetails"}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    Menu m;
    m.run.frames(1);
    for (const char* p : c.showsBefore) m.run.find(std::string("Canvas/") + p)->setActive(true);
    // Taken after the first frame, so that only requests made from the handler on are counted. One
    // frame follows the call, which keeps the count well clear of the overlay's own request at 0.9
    // s.
    const int before = pitch::ads::count(Request::CompleteInterstitial);
    m.call(c.handler);
    m.run.frames(1);
    for (const char* p : c.shown) EXPECT_TRUE(m.shown(p)) << p;
    for (const char* p : c.hidden) EXPECT_FALSE(m.shown(p)) << p;
    EXPECT_EQ(pitch::ads::count(Request::CompleteInterstitial) - before, c.interstitials);
    EXPECT_EQ(m.run.scene(), "MainMenu");
  }
}

// These handlers put up Loading2 at once and swap it for their own panel about three seconds
// later.
TEST(MainMenu, DelayedStepsWaitBehindTheLoadingOverlay) {
  struct Case {
    const char* handler;
    const char* shownAfter;
  };
  const Case cases[] = {{"Load2Ads", "SoonPanel"},
                        {"Winner1", "winner1"},
                        {"Winner2", "winner2"},
                        {"Winner3", "winner3"},
                        {"Winner4", "winner4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    Menu m;
    m.run.frames(1);
    const int before = pitch::ads::count(Request::CompleteInterstitial);
    m.call(c.handler);
    EXPECT_TRUE(m.shown("Loading2"));
    // Counted before another frame runs, so the request must come from the handler itself. Checked
    // after the wait below, the difference would also hold the request the start-up overlay makes
    // at 0.9 s.
    EXPECT_EQ(pitch::ads::count(Request::CompleteInterstitial) - before, 1);
    // The swap has to fall between 2.95 s and 3.05 s after the call: the old screen is still up at
    // the first mark and gone at the second.
    m.run.seconds(2.95);
    EXPECT_TRUE(m.shown("Loading2"));
    EXPECT_FALSE(m.shown(c.shownAfter));
    m.run.seconds(0.1);
    EXPECT_FALSE(m.shown("Loading2"));
    EXPECT_TRUE(m.shown(c.shownAfter));
  }
}

TEST(MainMenu, CricketLoadsThreeSecondsLaterWhateverIsPressedMeanwhile) {
  Menu m;
  m.run.frames(1);
  // Game time, not the clock on the wall, so the delay measured at the end does not depend on how
  // fast the machine runs the frames.
  const double pressed = m.run.time();
  m.call("Cricket");
  EXPECT_TRUE(m.shown("CricketLoading")) << "the loading screen of cricket, with cricket's tips";
  EXPECT_FALSE(m.shown("Loading2"));
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // text begins with the prefix, whichever tip was picked.
  EXPECT_EQ(m.run.get<pitch::ui::Text>("Canvas/CricketLoading/Tip")->text.rfind("Tip: ", 0), 0u);
  m.run.seconds(1);
  m.call("ShopPanel");  // other buttons in between cancel nothing
  // This one has a three-second wait of its own. Started one second after the cricket press, it
  // would end at about 4 s, so the cricket load is due first and must not be put off by it.
  m.call("Load2Ads");
  // 1 + 1.9 = 2.9 s after the press: the menu must still be the loaded scene.
  m.run.seconds(1.9);
  EXPECT_EQ(m.run.scene(), "MainMenu");
  ASSERT_TRUE(m.run.runUntilScene("Cricket", 1));
  // The load takes effect at the end of the first frame at or past 3 s of game time.
  EXPECT_GE(m.run.time() - pressed, 3.0 - 1e-6);
  // Two frames of room above 3 s: one for the frame that steps over the mark, one for the load
  // taking effect at a frame's end. The tiny allowance on the lower bound is for rounding in the
  // summed frame times.
  EXPECT_LT(m.run.time() - pressed, 3.0 + 2 * pitch::Time::virtualFrameSeconds());
}

// Unlike cricket, this load has no delay: a single frame after the call the new scene is there.
TEST(MainMenu, TrainingOpensTheShootOutWithAnInterstitial) {
  Menu m;
  m.run.frames(1);
  const int before = pitch::ads::count(Request::CompleteInterstitial);
  m.call("Trainingpanel");
  m.run.frames(1);
  EXPECT_EQ(m.run.scene(), "7.SimpleMatchLogic");
  EXPECT_EQ(pitch::ads::count(Request::CompleteInterstitial) - before, 1);
}

TEST(MainMenu, LinksOpenTheirPagesAndTheStreamsOpenNothing) {
  struct Case {
    const char* handler;
    const char* key;  // null: nothing opens
  };
  const Case cases[] = {{"LiveCricket", "liveCricketFixtures"},
                        {"LiveFootball", "liveFootballScores"},
                        {"LiveStreamingCricket", nullptr},
                        {"LiveStreamingFootball", nullptr},
                        {"RateUS", "storePage"},
                        {"More", "developerPage"},
                        {"Pool", "otherGamePool"},
                        {"GirlShooting", "otherGameGirlShooting"},
                        {"PoolGamers", "otherGamePoolGamers"},
                        {"Privacy", "privacyPolicy"}};
  // One menu serves all the cases, since no handler here leaves the scene. The list of opened
  // pages grows from case to case, so each compares with the size just before its call.
  Menu m;
  m.run.frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    const size_t before = pitch::Links::opened().size();
    m.call(c.handler);
    if (!c.key) {
      EXPECT_EQ(pitch::Links::opened().size(), before);
      continue;
    }
    ASSERT_EQ(pitch::Links::opened().size(), before + 1);
    // A key with no address yields the question mark, so the case fails with a readable mismatch
    // instead of reading an empty optional.
    EXPECT_EQ(pitch::Links::opened().back(), pitch::Links::address(c.key).value_or("?"));
    EXPECT_EQ(pitch::Links::opened().back().rfind("https://www.example.com/", 0), 0u);
  }
}

TEST(MainMenu, InstructionsStayHiddenOnceAcknowledgedAlsoAfterARestart) {
  // Declared outside the runs so that all three share one store. The first run's block ends before
  // the next run starts, as a real restart would have it.
  scenetest::DataDir dir;
  {
    SceneRun first("MainMenu", dir.path());
    first.frames(1);
    EXPECT_TRUE(first.active("Canvas/Instructions"));
    first.seconds(3.2);  // past the loading overlay, a finger reaches the panel
    ASSERT_TRUE(first.tap("Canvas/Instructions/Card/GotIt"));
    first.frames(1);
    EXPECT_FALSE(first.active("Canvas/Instructions"));
    EXPECT_EQ(pitch::Settings::getInt("instrruction"), 1);
  }
  // Two launches, neither pressing the button: the second shows that a launch which merely reads
  // the stored choice leaves it in place.
  for (int launch = 0; launch < 2; ++launch) {
    SceneRun again("MainMenu", dir.path());
    again.frames(1);
    EXPECT_FALSE(again.active("Canvas/Instructions"));
  }
}

// Goes through real taps rather than handler names, so each step also needs its button to be
// reachable: first the overlay has to be gone, then the instructions closed, before Play is
// touched.
TEST(MainMenu, ATouchOnPlayShowsTheGamesAndFootballShowsTheModeScreen) {
  Menu m;
  m.run.seconds(3.2);
  ASSERT_TRUE(m.run.tap("Canvas/Instructions/Card/GotIt"));
  ASSERT_TRUE(m.run.tap("Canvas/Home/Play"));
  m.run.seconds(0.3);
  EXPECT_TRUE(m.shown("SelectToPlayPanel"));
  ASSERT_TRUE(m.run.tap("Canvas/SelectToPlayPanel/Football"));
  m.run.seconds(0.3);
  EXPECT_TRUE(m.shown("slideteamselection"));
  EXPECT_TRUE(m.shown("slideteamselection/Confirmation"));
  EXPECT_FALSE(m.shown("slideteamselection/Modes"));
}

TEST(MainMenu, TheLanguageButtonTurnsTheMenuToTheNextLanguageAndBack) {
  Menu m;
  ASSERT_TRUE(m.run.loaded());
  m.run.seconds(3.2);                                        // past the loading overlay
  ASSERT_TRUE(m.run.tap("Canvas/Instructions/Card/GotIt"));  // the first run's instructions
  // Both labels are fetched once and read again after every switch, so a language change must
  // rewrite the texts in place rather than rebuild the objects.
  auto* code = m.run.get<pitch::ui::Text>("Canvas/TopBar/Language/Code");
  auto* play = m.run.get<pitch::ui::Text>("Canvas/Home/Play/Label");
  ASSERT_TRUE(code && play);
  EXPECT_EQ(code->text, "EN");
  EXPECT_EQ(play->text, "PLAY");
  // With two languages the second tap wraps round to English. A third language would need its code
  // added here, and the lines after the loop adjusted.
  for (const char* expected : {"ES", "EN"}) {
    ASSERT_TRUE(m.run.tap("Canvas/TopBar/Language"));
    EXPECT_EQ(code->text, expected);
  }
  ASSERT_TRUE(m.run.tap("Canvas/TopBar/Language"));
  // The setting holds the language's full name, while the button shows its two-letter code.
  EXPECT_EQ(pitch::Settings::getString("Language"), "Spanish");
  EXPECT_EQ(play->text, "JUGAR");
}

// The how-to-play panel tells a player with keys the keys of the bindings, one with a pad the
// pad's buttons and sticks, in the language in use, and a player on a touch screen the on-screen
// controls.
TEST(MainMenu, HowToPlaySpeaksToTheDeviceInUse) {
  using pitch::input::Device;
  struct Case {
    Device device;
    bool spanish;
    const char *football, *cricket, *penalties;
  };
  // The mouse case expects the key names too, as a player with a mouse is taken to have a
  // keyboard. The texts are compared whole, so a changed default binding or translation has to be
  // changed here as well.
  const Case cases[] = {
      {Device::Keyboard, false, "Football: Arrows to run, Z to pass, X to shoot (let go to shoot).",
       "Cricket: press LEFT or RIGHT to swing as the ball reaches the bat.",
       "Penalties: drag up from the ball to shoot, Arrows to move the keeper."},
      {Device::Mouse, true, "Fútbol: Flechas para correr, Z para pasar, X para tirar (suelta para tirar).",
       "Críquet: pulsa IZQUIERDA o DERECHA para batear cuando la bola llegue al bate.",
       "Penaltis: arrastra hacia arriba desde el balón para tirar, Flechas para mover al portero."},
      {Device::TouchScreen, false, "Football: drag on the left to run, tap PASS and SHOOT on the right.",
       "Cricket: tap to swing as the ball reaches the bat.", "Penalties: swipe up to shoot, slide to dive."},
      {Device::Controller, false, "Football: Left stick to run, A to pass, B to shoot (let go to shoot).",
       "Cricket: press LB or RB to swing as the ball reaches the bat.",
       "Penalties: flick Right stick up to shoot, Left stick to move the keeper."},
      {Device::Controller, true, "Fútbol: Stick izquierdo para correr, A para pasar, B para tirar (suelta para tirar).",
       "Críquet: pulsa LB o RB para batear cuando la bola llegue al bate.",
       "Penaltis: mueve Stick derecho hacia arriba para tirar, Stick izquierdo para mover al portero."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.football);
    Menu m;
    if (c.spanish) kit::Translator::SetLanguage(pitch::SystemLanguage::Spanish);
    // Language and device are set before the test steps its first frame; the two frames after give
    // the lines time to be written for them.
    pitch::input::noteDevice(c.device);
    m.run.frames(2);
    // Each pair joins a label's name with its expected text. The literals decay to plain pointers
    // in the pair, so all three have one type, as the braced list requires.
    for (const auto& [path, text] :
         {std::pair{"Football", c.football}, std::pair{"Cricket", c.cricket}, std::pair{"Penalties", c.penalties}}) {
      auto* line = m.run.get<pitch::ui::Text>(std::string("Canvas/Instructions/Card/") + path);
      ASSERT_NE(line, nullptr) << path;
      EXPECT_EQ(line->text, text);
    }
  }
}

TEST(MainMenuPages, TheHallOfFameListsItsChampionsByYearNewestFirst) {
  Menu m;
  m.run.frames(1);
  // Each table has a row per entry of its list, newest first, names through the text table.
  struct Table {
    const char* page;
    const char* first[3];  // year, first, score of the top row
  };
  for (const Table& t :
       {Table{"winner1", {"2022", "France", "2-1"}}, Table{"winner3", {"2024", "Storm Peak", "by 24 runs"}},
        Table{"winner4", {"2024", "Harry Coldwell", "7 goals"}}}) {
    SCOPED_TRACE(t.page);
    m.run.find(std::string("Canvas/") + t.page)->setActive(true);
    m.run.frames(2);
    const std::string row = std::string("Canvas/") + t.page + "/Row 1/";
    // A missing label gives "(none)", which fails the comparison by name instead of stopping the
    // run on a null pointer.
    auto text = [&](const char* part) {
      auto* label = m.run.get<pitch::ui::Text>(row + part);
      return label ? label->text : std::string("(none)");
    };
    EXPECT_EQ(text("Year"), t.first[0]);
    EXPECT_EQ(text("First"), t.first[1]);
    EXPECT_EQ(text("Score"), t.first[2]);
    // The ninth row being visible shows that the table was filled well past its top entry.
    EXPECT_TRUE(m.run.active(std::string("Canvas/") + t.page + "/Row 9"));
    m.run.find(std::string("Canvas/") + t.page)->setActive(false);
  }
}

TEST(MainMenuPages, TeamProfilesShowTwoTeamsWithTheFiguresOfTheirFiles) {
  Menu m;
  m.run.frames(1);
  // Both are hidden directly instead of waiting 3.2 s and tapping, because they would otherwise
  // lie in the way of the taps on the Next buttons.
  m.run.find("Canvas/LoadingOverlay")->setActive(false);
  m.run.find("Canvas/Instructions")->setActive(false);
  // The profiles open on two different teams, each with its figures from its team file; each
  // side steps on its own.
  m.call("Clubdetailsopen");
  m.run.frames(2);
  auto shown = [&](const char* side, const char* part) {
    return m.run.get<pitch::ui::Text>(std::string("Canvas/clubdetails/") + side + "/" + part)->text;
  };
  EXPECT_EQ(shown("Left", "Name"), "France");
  EXPECT_EQ(shown("Right", "Name"), "England");
  EXPECT_EQ(shown("Left", "Rating"), "88");
  EXPECT_EQ(shown("Left", "Star"), "Bastien Ferrand");
  ASSERT_TRUE(m.run.tap("Canvas/clubdetails/Left/Next"));
  m.run.frames(1);
  // The left side steps from France to England although the right already shows England: only the
  // opening pair has to differ, and a step does not skip the other side's team. The right then
  // goes from England to Brazil.
  EXPECT_EQ(shown("Left", "Name"), "England");
  EXPECT_EQ(shown("Left", "Titles"), "1");
  EXPECT_EQ(shown("Right", "Name"), "England");
  ASSERT_TRUE(m.run.tap("Canvas/clubdetails/Right/Next"));
  m.run.frames(1);
  EXPECT_EQ(shown("Right", "Name"), "Brazil");
  EXPECT_EQ(shown("Right", "Titles"), "2");
}

TEST(MainMenuPages, ComingSoonHasOneWayToClose) {
  Menu m;
  m.run.frames(1);
  m.call("CommingSoonPanelActive");
  std::vector<pitch::ui::Button*> buttons;
  m.run.find("Canvas/CommingSoonPanel")->getComponentsInChildren(buttons);
  EXPECT_EQ(buttons.size(), 1u);
}

namespace {

// Where a label's letters are on the screen: its laid-out block inside its rectangle, placed by
// its alignment.
pitch::Rect inkOf(pitch::ui::Text& t) {
  // Two measures meet here: the text is fitted in the rectangle's own layout units, while the
  // result is wanted in screen pixels.
  auto* rt = t.getComponent<pitch::ui::RectTransform>();
  const pitch::Rect r = rt->screenRect();
  const pitch::ui::Text::Fit fit = t.fitIn(rt->rect());
  // Pixels per layout unit, from the widths alone and used for the height too. A rectangle 100
  // units wide shown over 200 pixels gives 2, so a text 60 units wide takes 120 pixels. The lower
  // limit of 1 keeps a rectangle without width from dividing by zero.
  const float scale = r.width / std::max(1.0f, rt->rect().width);
  // Cut to the rectangle, so the part of a text that runs past its own box is not measured.
  const float w = std::min(fit.extent.x * scale, r.width), h = std::min(fit.extent.y * scale, r.height);
  // The alignment is read as a number in rows of three: the remainder picks left, centre or right,
  // the quotient top, middle or bottom. A value of 5 gives remainder 2 and quotient 1, the right
  // edge at middle height. Reordering the enum would break this.
  const int a = static_cast<int>(t.alignment);
  const float fx = a % 3 == 0 ? 0.0f : a % 3 == 1 ? 0.5f : 1.0f;
  const float fy = a / 3 == 0 ? 1.0f : a / 3 == 1 ? 0.5f : 0.0f;
  // The free space is shared out by the factors: 120 pixels of text centred in a 200-pixel box
  // starting at 100 begin at 100 + 80 * 0.5 = 140. Row 0 has the factor 1 because y grows upwards.
  return {r.x + (r.width - w) * fx, r.y + (r.height - h) * fy, w, h};
}

}  // namespace

TEST(MainMenuPages, NoTwoTextsOfAPageOrPanelOverlapAtBothShapesInBothLanguages) {
  const char* panels[] = {"SelectToPlayPanel", "panel2",    "clubdetails", "Winners", "winner1",
                          "winner2",           "winner3",   "winner4",     "shop",    "coins",
                          "CommingSoonPanel",  "SoonPanel", "Instructions"};
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1560, 720}})
    for (const auto language : {pitch::SystemLanguage::English, pitch::SystemLanguage::Spanish}) {
      // Set before the menu is made, so that the scene is laid out for this shape from its start.
      pitch::Screen::setSize(w, h);
      Menu m;
      kit::Translator::SetLanguage(language);
      m.run.frames(1);
      for (const char* panel : panels) {
        SCOPED_TRACE(testing::Message() << panel << " at " << w << "x" << h
                                        << (language == pitch::SystemLanguage::Spanish ? " in Spanish" : ""));
        pitch::GameObject* p = m.run.find(std::string("Canvas/") + panel);
        ASSERT_TRUE(p);
        p->setActive(true);
        m.run.frames(2);  // its texts start, its tables fill, its arrival ends
        m.run.seconds(0.3);
        std::vector<pitch::ui::Text*> texts;
        p->getComponentsInChildren(texts);
        // Texts in drawing order, each with the button it is on: a button drawn over another one
        // whole (the shop's Buy over its Use) covers its words rather than crossing them.
        struct Ink {
          pitch::Rect box, button;
          std::string text;
        };
        std::vector<Ink> inks;
        for (pitch::ui::Text* t : texts) {
          if (t->text.empty()) continue;
          // Stays empty for a text that is on no button; its zero width then tells the cover test
          // below that there is nothing to hide.
          pitch::Rect button{};
          // Climbs from the parent and stops at the nearest button, so a text inside nested
          // objects still finds the one it belongs to.
          for (pitch::Transform* up = t->transform()->parent(); up; up = up->parent())
            if (up->gameObject()->getComponent<pitch::ui::Button>()) {
              button = up->gameObject()->getComponent<pitch::ui::RectTransform>()->screenRect();
              break;
            }
          inks.push_back({inkOf(*t), button, t->text});
        }
        // With fewer than two texts the pair loop would compare nothing and the panel would pass
        // unseen.
        EXPECT_GE(inks.size(), 2u);
        // True if the first rectangle hides the second on all four sides, with a pixel of slack at
        // each for rounding.
        auto covers = [](const pitch::Rect& over, const pitch::Rect& under) {
          return under.width > 0 && over.x <= under.x + 1 && over.y <= under.y + 1 && over.xMax() >= under.xMax() - 1 &&
                 over.yMax() >= under.yMax() - 1;
        };
        for (size_t i = 0; i < inks.size(); ++i)
          for (size_t j = i + 1; j < inks.size(); ++j) {
            const pitch::Rect &a = inks[i].box, &b = inks[j].box;
            // The later index is drawn on top, so only its button can hide the earlier text; the
            // reverse is not asked.
            if (covers(inks[j].button, inks[i].button)) continue;
            // Boxes cross only if they overlap on both axes by more than a pixel. If one ends at x
            // = 100, another starting at 99.5 merely touches it, while one starting at 98 counts
            // as crossing when their heights overlap too.
            EXPECT_FALSE(a.x < b.xMax() - 1 && b.x < a.xMax() - 1 && a.y < b.yMax() - 1 && b.y < a.yMax() - 1)
                << "\"" << inks[i].text << "\" and \"" << inks[j].text << "\"";
          }
        // Hidden again so that the next panel is measured alone.
        p->setActive(false);
      }
    }
  // Screen size and language outlive the menu, so they are put back for the tests that run after
  // this one.
  pitch::Screen::setSize(1280, 720);
  kit::Translator::SetLanguage(pitch::SystemLanguage::English);
}
