// The match as a newcomer meets it, on the real match scene: the pause button holds the game and
// its menu resumes it, the first press of either button (or key) kicks off, the kick-off pass
// reaches the taker's partner, the keyboard alone starts and steers, and the marker stands at
// the controlled player's feet whoever is controlled.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "football/PauseResumeHUD.h"
#include "football/RotateSelector.h"
#include "kit/Translator.h"
#include "tests/game/MatchScene.h"

using namespace football;

using matchtest::MatchScene;
using S = CoreGame::InGameState;
using PS = Player::Player_State;

namespace {

// Gives the screen centre of the element's RectTransform, where MatchScene::centreOf reads a
// ScreenTexture instead. A missing object or one without a rectangle yields the zero vector, so a
// tap sent there lands at the origin and only a later expectation shows it.
pitch::Vec2 uiCentre(MatchScene& m, const char* path) {
  pitch::GameObject* go = m.world().find(path);
  auto* rect = go ? go->getComponent<pitch::ui::RectTransform>() : nullptr;
  return rect ? rect->screenRect().center() : pitch::Vec2{};
}

// Relies on the world's path search passing over deactivated objects, so a hidden menu reads the
// same as a missing one. To hold on to an object that may be hidden, go through its parent's
// transform instead, as the prompt tests do.
bool active(MatchScene& m, const char* path) { return m.world().find(path) != nullptr; }

Player* taker(MatchScene& m) { return m.local(8); }    // "Local 9", the kick-off taker
Player* partner(MatchScene& m) { return m.local(9); }  // "Local 10" beside him

}  // namespace

// Runs three seconds of play before the pause, then samples both clocks and the ball while paused
// and compares them again after the pause and after the resume.
TEST(MatchStart, PauseHoldsTheGameUntilResumed) {
  MatchScene m(4);
  ASSERT_TRUE(m.loaded());
  m.kickOff();
  m.seconds(3);
  const pitch::Vec2 pause = uiCentre(m, "Canvas/HUD/PauseButton");
  m.tap(7, pause);
  // This pointer is used again after the resume, so the button has to stay in the scene while the
  // menu is up.
  auto* hud = m.world().find("Canvas/HUD/PauseButton")->getComponent<PauseResumeHUD>();
  ASSERT_TRUE(hud->bPaused);
  EXPECT_EQ(hud->sprite->spriteName, hud->continueSprite) << "the button shows it is paused";
  EXPECT_TRUE(active(m, "Canvas/PauseMenu"));
  EXPECT_FALSE(active(m, "DualJoysticks")) << "the controls are put away under the menu";

  const double gameTime = m.world().clock().time;
  const float matchTime = m.clock()->timeMatch;
  const pitch::Vec3 ball = m.ball()->transform()->position();
  m.frames(300);  // ten seconds of frames
  // Compared exactly, without a tolerance: a paused match may not advance by even one small step
  // in those frames.
  EXPECT_EQ(m.world().clock().time, gameTime);
  EXPECT_EQ(m.clock()->timeMatch, matchTime);
  EXPECT_EQ(m.ball()->transform()->position(), ball);

  m.tap(7, uiCentre(m, "Canvas/PauseMenu/Card/Resume"));
  EXPECT_FALSE(hud->bPaused);
  EXPECT_EQ(hud->sprite->spriteName, hud->pauseSprite);
  EXPECT_FALSE(active(m, "Canvas/PauseMenu"));
  EXPECT_TRUE(active(m, "DualJoysticks"));
  m.frames(30);
  // Thirty frames are one second at full speed, and 0.6 s if a travelling pass slows the match to
  // 0.6, so 0.5 holds in both cases.
  EXPECT_GT(m.world().clock().time, gameTime + 0.5);
  EXPECT_GT(m.clock()->timeMatch, matchTime);
}

// Each case loads its own scene, because the first press can be spent only once per match.
TEST(MatchStart, FirstPressOfEitherButtonOrKeyKicksOff) {
  struct Case {
    const char* name;
    bool touch;
    const char* what;  // the button's object, or the key
  };
  const Case cases[] = {{"pass button", true, "DualJoysticks/PassButton"},
                        {"shoot button", true, "DualJoysticks/ShootButton"},
                        {"key Z", false, "z"},
                        {"key X", false, "x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatchScene m(2);
    ASSERT_TRUE(m.loaded());
    // Counted in frames and not with seconds(), which waits on game time: under the freeze that
    // hardly moves, and the call would run on to its give-up limit.
    m.frames(10);
    EXPECT_EQ(m.core()->GetState(), S::CAMERA_SHOW);
    EXPECT_LT(pitch::Time::timeScale(), 0.001f) << "the match waits for the first press";
    // Index 8 is the taker, the one local player who offers the kick; the other nine wait like the
    // visitors.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(m.local(i)->state, i == 8 ? PS::KICK_OFFER : PS::PREPARE_TO_KICK_OFF);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(m.visit(i)->state, PS::PREPARE_TO_KICK_OFF);

    if (c.touch) {
      m.tap(3, m.centreOf(c.what));
    } else {
      // Down and up need a frame between them, as in MatchScene::tap, so that the game sees the
      // key held for one frame.
      pitch::input::pushKey(c.what, true);
      m.frames(1);
      pitch::input::pushKey(c.what, false);
      m.frames(1);
    }
    EXPECT_EQ(m.core()->GetState(), S::PLAYING);
    EXPECT_FLOAT_EQ(pitch::Time::timeScale(), 1);
    // Two frames have run since the press, so the taker may still be in the pass animation or may
    // already have left the offer state; either one counts as a kick-off.
    EXPECT_TRUE(m.anim(taker(m))->isPlaying("pass") || taker(m)->state != PS::KICK_OFFER) << "a kick-off, not a shot";
    m.seconds(1);
    EXPECT_GT(m.clock()->timeMatch, 20) << "the clock runs";
    for (int i = 0; i < 10; ++i) EXPECT_NE(m.visit(i)->state, PS::PREPARE_TO_KICK_OFF) << "everyone plays";
    EXPECT_EQ(m.core()->score_visiting, 0);
  }
}

// Whatever the player presses, for however long and whenever, the kick-off pass leaves the spot
// and reaches the taker's partner before anyone else touches the ball.
TEST(MatchStart, EveryDeviceKicksOffToThePartner) {
  struct Press {
    const char* name;
    bool touch;
    const char* what;  // the button's object, or the key
  };
  const Press presses[] = {{"key Z", false, "z"},
                           {"key X", false, "x"},
                           {"pass button", true, "DualJoysticks/PassButton"},
                           {"shoot button", true, "DualJoysticks/ShootButton"}};
  struct When {
    uint64_t seed;
    int frame;  // of the press
  };
  // Four inputs, three hold lengths and four start moments make 48 freshly loaded matches.
  for (const Press& p : presses) {
    for (int held : {1, 3, 10}) {
      for (const When w : {When{1, 15}, When{2, 40}, When{3, 100}, When{4, 2}}) {
        SCOPED_TRACE(testing::Message() << p.name << " held " << held << " frames from frame " << w.frame << ", seed "
                                        << w.seed);
        MatchScene m(w.seed);
        ASSERT_TRUE(m.loaded());
        for (int i = 0; i < 10; ++i) {
          const pitch::Vec3 at = m.visit(i)->transform()->position();
          // Measured on the ground from the origin, the height left out.
          ASSERT_GT(std::hypot(at.x, at.z), 5.0f) << "computer player " << i + 1 << " stands in the centre circle";
        }
        // Stops one frame short, so the press is first seen in the named frame: for frame 15,
        // fourteen run here and the fifteenth reads it. The frame run by the MatchScene
        // constructor is not counted.
        m.frames(w.frame - 1);
        const pitch::Vec3 spot = m.ball()->transform()->position();
        // A key press has no place on the screen, so the position stays zero and goes unused.
        const pitch::Vec2 at = p.touch ? m.centreOf(p.what) : pitch::Vec2{};
        if (p.touch)
          pitch::input::pushTouchDown(3, at);
        else
          pitch::input::pushKey(p.what, true);
        m.frames(held);
        if (p.touch)
          pitch::input::pushTouchUp(3, at);
        else
          pitch::input::pushKey(p.what, false);

        pitch::GameObject* first = nullptr;  // the first to take the ball after the taker
        float travelled = 0;
        // The computer's side keeps its places until the ball is kicked.
        pitch::Vec3 places[10];
        // Taken after the held frames, so the 0.05 limit below measures movement from this moment
        // on.
        for (int i = 0; i < 10; ++i) places[i] = m.visit(i)->transform()->position();
        bool kicked = false;
        // At most 150 frames, five seconds at full speed, ending early once somebody other than
        // the taker has the ball.
        for (int i = 0; i < 150 && !first; ++i) {
          m.frames(1);
          pitch::GameObject* owner = m.ball()->owner.get();
          // Visitors are held to their places only while the taker still owns the ball. Once it is
          // seen free or with someone else, kicked stays true, and a ball that comes back to the
          // taker does not start the check again.
          if (!kicked && owner == taker(m)->gameObject()) {
            for (int v = 0; v < 10; ++v)
              ASSERT_LT(pitch::Vec3::distance(m.visit(v)->transform()->position(), places[v]), 0.05f)
                  << "computer player " << v + 1 << " ran before the kick";
          }
          kicked = kicked || owner != taker(m)->gameObject();
          // A loose ball has no owner and does not count, nor does a second touch by the taker.
          if (owner && owner != taker(m)->gameObject()) first = owner;
          // The largest distance is kept, not the last one, so a ball carried back towards the
          // spot still counts as having left it.
          travelled = std::max(travelled, pitch::Vec3::distance(m.ball()->transform()->position(), spot));
        }
        EXPECT_EQ(first, partner(m)->gameObject()) << (first ? first->name : std::string("nobody"));
        EXPECT_GT(travelled, 2) << "the ball never left the centre spot";
      }
    }
  }
}

TEST(MatchStart, KeyboardAloneKicksOffAndSteers) {
  MatchScene m(2);
  ASSERT_TRUE(m.loaded());
  pitch::input::pushKey("z", true);
  m.frames(1);
  pitch::input::pushKey("z", false);
  m.frames(1);
  ASSERT_EQ(m.core()->GetState(), S::PLAYING);
  m.seconds(1.5);
  pitch::GameObject* controlled = m.ball()->inputPlayer.get();
  ASSERT_NE(controlled, nullptr);

  // Each arrow runs the controlled player along the camera's screen direction.
  const pitch::Transform* cam = m.core()->transform();
  // The camera looks down at an angle, so its axes are flattened to the ground by dropping the
  // height. They are left unnormalised, since only their angle to the movement is used.
  const pitch::Vec3 right{cam->right().x, 0, cam->right().z};
  const pitch::Vec3 away{cam->forward().x, 0, cam->forward().z};
  struct Arrow {
    const char* key;
    pitch::Vec3 direction;
  };
  for (const Arrow& a :
       {Arrow{"right", right}, Arrow{"up", away}, Arrow{"left", right * -1}, Arrow{"down", away * -1}}) {
    SCOPED_TRACE(a.key);
    // Looked up again for each arrow because control can pass to another player between runs.
    // Within a run the same player is measured from start to end, even if control moves on.
    pitch::GameObject* who = m.ball()->inputPlayer.get();
    ASSERT_NE(who, nullptr);
    const pitch::Vec3 before = who->transform()->position();
    pitch::input::pushKey(a.key, true);
    m.seconds(1.2);
    pitch::input::pushKey(a.key, false);
    m.frames(1);
    pitch::Vec3 moved = who->transform()->position() - before;
    moved.y = 0;
    EXPECT_GT(moved.magnitude(), 1) << "the arrow did not move him";
    // Neighbouring arrows lie 90 degrees apart, so 60 leaves room for a curved start but rejects a
    // run along another arrow's direction.
    EXPECT_LT(pitch::Vec3::angle(moved, a.direction), 60) << "moved the wrong way";
  }
}

// The prompt speaks to the device in use, in the player's language, with the keys of the
// player's bindings; a touch screen names no key.
TEST(MatchStart, ThePromptSpeaksToTheDeviceWithThePlayersKeys) {
  using pitch::input::Device;
  // Binds only the pass. The expected line still names the arrows and X, so controls absent from
  // the player's file keep their shipped keys.
  const char* space =
      R"({ "controlSets": [ { "name": "Football", "controls": [ { "name": "Pass", "positiveKeys": ["space"] } ] } ] })";
  // The hint lists each axis with its positive key first, horizontal before vertical, which gives
  // D/A/W/S.
  const char* wasd = R"({ "controlSets": [ { "name": "Football", "controls": [
      { "name": "Horizontal", "positiveKeys": ["d"], "negativeKeys": ["a"] },
      { "name": "Vertical", "positiveKeys": ["w"], "negativeKeys": ["s"] } ] } ] })";
  struct Case {
    const char* bindings;  // null: the shipped ones
    Device device;
    bool spanish;
    const char* label;
    const char* keys;  // null: the line is hidden
  };
  const Case cases[] = {
      {nullptr, Device::Mouse, false, "Click PASS or press Z to kick off", "Arrows to run, Z to pass, X to shoot"},
      {nullptr, Device::Keyboard, false, "Press Z to kick off", "Arrows to run, Z to pass, X to shoot"},
      {nullptr, Device::TouchScreen, false, "Tap PASS to kick off", nullptr},
      {space, Device::Keyboard, false, "Press SPACE to kick off", "Arrows to run, SPACE to pass, X to shoot"},
      {wasd, Device::Mouse, false, "Click PASS or press Z to kick off", "D/A/W/S to run, Z to pass, X to shoot"},
      // A pass with no key: nothing to name, so the hints for keys give way.
      {R"({ "controlSets": [ { "name": "Football", "controls": [ { "name": "Pass", "positiveKeys": [] } ] } ] })",
       Device::Mouse, false, "Tap PASS to kick off", nullptr},
      {nullptr, Device::Keyboard, true, "Pulsa Z y saca", "Flechas para correr, Z para pasar, X para tirar"},
      {nullptr, Device::TouchScreen, true, "Toca PASE y saca", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The bindings go in through the constructor because controls.json has to be on disk before
    // the scene loads.
    MatchScene m(3, false, c.bindings);
    ASSERT_TRUE(m.loaded());
    // Set after loading, so the prompt has to take up the new language in the two frames below.
    // The English rows set no language and come before the Spanish ones.
    if (c.spanish) kit::Translator::SetLanguage(pitch::SystemLanguage::Spanish);
    pitch::input::noteDevice(c.device);
    m.frames(2);
    pitch::GameObject* prompt = m.world().find("Canvas/KickOff/Prompt");
    ASSERT_NE(prompt, nullptr);
    pitch::GameObject* label = prompt->transform()->find("Label")->gameObject();
    // Reached through the prompt's transform because this line may be hidden, and its activeSelf
    // is what is being checked.
    pitch::GameObject* keys = prompt->transform()->find("Keys")->gameObject();
    EXPECT_EQ(label->getComponent<pitch::ui::Text>()->text, c.label);
    EXPECT_EQ(keys->activeSelf(), c.keys != nullptr);
    if (c.keys) {
      EXPECT_EQ(keys->getComponent<pitch::ui::Text>()->text, c.keys);
    }
  }
}

// The user's throw-ins and corners wait for the pass button as long as it takes: the prompt
// comes back and says what waits, in the device's words, and goes with the throw. The
// computer's restarts take themselves and show nothing.
TEST(MatchStart, TheUsersThrowInsAndCornersAskForThePassButton) {
  using pitch::input::Device;
  struct Case {
    S restart, waiting;
    bool usersBall;
    Device device;
    const char* label;  // null: no prompt
  };
  // The third value says whose restart it is; the last row is a throw-in for the computer, which
  // must show no prompt.
  const Case cases[] = {
      {S::SAQUE_BANDA, S::SAQUE_BANDA_APUNTANDO, true, Device::Keyboard, "Press Z to take the throw-in"},
      {S::SAQUE_BANDA, S::SAQUE_BANDA_APUNTANDO, true, Device::TouchScreen, "Tap PASS to take the throw-in"},
      {S::CORNER, S::CORNER_APUNTANDO, true, Device::Mouse, "Click PASS or press Z for the corner"},
      {S::SAQUE_BANDA, S::SAQUE_BANDA_APUNTANDO, false, Device::Keyboard, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.restart)
                                    << (c.usersBall ? " the user's" : " the computer's"));
    MatchScene m(3);
    ASSERT_TRUE(m.loaded());
    m.kickOff();
    m.seconds(1);
    pitch::input::noteDevice(c.device);
    // The kick-off has hidden the prompt by now, so it is fetched through its active parent.
    pitch::GameObject* prompt = m.world().find("Canvas/KickOff")->transform()->find("Prompt")->gameObject();
    EXPECT_FALSE(prompt->activeSelf());
    // Last touched by the other side, out over the computer's goal line or a touch line.
    CoreGame* core = m.core();
    // The side that touched the ball last loses it, so a visitor's touch gives the user the
    // restart and a local's touch gives it to the computer.
    core->lastTouched = (c.usersBall ? m.visit(2) : m.local(2))->gameObject();
    core->postionBanda = {20.8f, 0.18f, 4};
    core->cornerSource = m.world().find("OponentGoalTarget")->transform();
    core->cornerTrigger = m.world().findWithTag("Corner_Oponent");
    // The restart is forced by hand, with its timer already below zero. The loop then allows up to
    // 60 frames, two seconds at full speed, for the game itself to reach the waiting state.
    core->state = c.restart;
    core->timeToChangeState = -1;
    for (int i = 0; i < 60 && core->state != c.waiting; ++i) m.frames(1);
    ASSERT_EQ(core->state, c.waiting);
    m.frames(2);
    EXPECT_EQ(prompt->activeSelf(), c.label != nullptr);
    // The computer's case ends here: with no prompt there is no press to make.
    if (!c.label) continue;
    EXPECT_EQ(prompt->transform()->find("Label")->gameObject()->getComponent<pitch::ui::Text>()->text, c.label);
    // The on-screen button is tapped whatever the device, which here decides only the words, and
    // those have been checked already.
    m.tap(2, m.passButton());
    for (int i = 0; i < 120 && core->state != S::PLAYING; ++i) m.frames(1);
    EXPECT_EQ(core->state, S::PLAYING);
    EXPECT_FALSE(prompt->activeSelf());
  }
}

TEST(MatchStart, ThePromptFollowsTheDeviceAndTheBoundKeyKicksOff) {
  struct Case {
    const char* bindings;
    const char *kicks, *idle;
  };
  // The second row swaps the roles: with the pass bound to space, Z must no longer kick off.
  const Case cases[] = {
      {nullptr, "z", "space"},
      {R"({ "controlSets": [ { "name": "Football", "controls": [ { "name": "Pass", "positiveKeys": ["space"] } ] } ] })",
       "space", "z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kicks);
    MatchScene m(3, false, c.bindings);
    ASSERT_TRUE(m.loaded());
    m.frames(2);
    pitch::GameObject* keys = m.world().find("Canvas/KickOff/Prompt/Keys");
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->activeSelf()) << "a desktop with a mouse has its keyboard too";
    // The tap line stands in the panel's upper half beside the keys' line, and in its middle alone.
    auto* line = m.world().find("Canvas/KickOff/Prompt/Label")->getComponent<pitch::ui::RectTransform>();
    auto* panel = m.world().find("Canvas/KickOff/Prompt")->getComponent<pitch::ui::RectTransform>();
    // Screen height grows upwards here, so a larger value means nearer the top of the panel.
    const auto middleOf = [](pitch::ui::RectTransform* r) { return r->screenRect().center().y; };
    EXPECT_GT(middleOf(line), middleOf(panel) + 1);
    pitch::input::noteDevice(pitch::input::Device::TouchScreen);
    m.frames(1);
    EXPECT_FALSE(keys->activeSelf());
    EXPECT_TRUE(m.world().find("Canvas/KickOff/Prompt")->activeSelf()) << "the tap prompt itself stays";
    EXPECT_NEAR(middleOf(line), middleOf(panel), 1);
    pitch::input::noteDevice(pitch::input::Device::Keyboard);
    m.frames(1);
    EXPECT_TRUE(keys->activeSelf());
    EXPECT_GT(middleOf(line), middleOf(panel) + 1);
    // The idle key has to come first. Once the right key has kicked off, the state stays PLAYING
    // and the idle key's check could not hold.
    for (const char* key : {c.idle, c.kicks}) {
      pitch::input::pushKey(key, true);
      m.frames(1);
      pitch::input::pushKey(key, false);
      m.frames(1);
      // Compares pointers, not text, which works because key is a copy of one of the case's two
      // pointers.
      EXPECT_EQ(m.core()->GetState() == S::PLAYING, key == c.kicks) << key;
    }
  }
}

TEST(MatchStart, MarkerStandsAtTheControlledPlayersFeet) {
  MatchScene m(5, /*autopilot=*/true);
  ASSERT_TRUE(m.loaded());
  pitch::GameObject* marker = m.world().find("PlayerSelected");
  ASSERT_NE(marker, nullptr);
  auto* selector = marker->getComponent<RotateSelector>();
  int changes = 0, checked = 0;
  pitch::GameObject* last = nullptr;
  // 1200 frames, forty seconds at full speed, with the autopilot playing.
  for (int i = 0; i < 30 * 40; ++i) {
    m.frames(1);
    // Frames outside open play, or with no player given to the marker, are passed over and not
    // counted as checked.
    if (m.core()->GetState() != S::PLAYING || !selector->player) continue;
    pitch::GameObject* controlled = m.ball()->inputPlayer.get();
    if (!controlled || !controlled->compareTag("PlayerTeam1")) continue;
    // The first controlled player counts as a change too, since last starts empty: three changes
    // mean at least two hand-overs.
    if (controlled != last) ++changes;
    last = controlled;
    const pitch::Vec3 feet = selector->player->transform()->position();
    const pitch::Vec3 at = marker->transform()->position();
    // Only the ground distance is compared, so the marker may sit at another height than the
    // player's origin.
    ASSERT_LT(std::hypot(at.x - feet.x, at.z - feet.z), 0.01f) << "frame " << i;
    ++checked;
  }
  EXPECT_GE(changes, 3) << "the control should have changed hands a few times";
  // Keeps the test from passing on skipped frames alone: more than a quarter of the 1200 must have
  // been compared.
  EXPECT_GT(checked, 300);
}
