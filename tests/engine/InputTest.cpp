#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"

namespace pitch {
namespace {

constexpr double kFrame = 1.0 / 60;

// Tests depend on these numbers: the axis steps are worked out from gravity, sensitivity and dead,
// and Fire1 needs both a key and a controller button.
const char* kConfig = R"({
  "buttons": { "Fire1": ["left ctrl", "joystick button 0"], "Jump": ["space"] },
  "axes": { "Horizontal": { "negative": ["left"], "positive": ["right"], "controllerAxis": 0,
                            "gravity": 2, "sensitivity": 3, "dead": 0.2, "snap": true } }
})";

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProcessState();
    log::setEcho(false);
    ASSERT_TRUE(Input::loadConfigText(kConfig, "test input"));
    world.addSystem(&system);
  }
  void TearDown() override { resetProcessState(); }

  void frame(double seconds = kFrame) { world.frame(seconds); }
  // Counts lines containing the text, so tests can tell a warning logged once from one repeated on
  // every call.
  size_t logCount(std::string_view text) {
    return static_cast<size_t>(std::count_if(log::lines().begin(), log::lines().end(),
                                             [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
  }

  World world;
  InputSystem system;
};

TEST_F(InputTest, TouchGoesThroughItsPhasesAndIsReportedEndedForOneFrame) {
  input::pushTouchDown(3, {100, 200});
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touch(0).fingerId, 3);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::touch(0).position, Vec2(100, 200));

  frame();  // nothing pushed: held still
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::touch(0).deltaPosition, Vec2(0, 0));

  input::pushTouchMove(3, {110, 195});
  input::pushTouchMove(3, {120, 190});
  frame();
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Moved);
  // Measured from the last reported position: (120, 190) minus (100, 200) is (20, -10).
  EXPECT_EQ(Input::touch(0).deltaPosition, Vec2(20, -10));  // both moves of the frame add up
  // The touch last changed two frames ago, when it began. The still frame in between counts toward
  // the time.
  EXPECT_NEAR(Input::touch(0).deltaTime, 2 * kFrame, 1e-6);

  input::pushTouchUp(3, {120, 190});
  frame();
  // The lifted touch stays in the list for this frame, so that game code can see the Ended phase.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);

  frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::touch(0).fingerId, -1);  // out of range reads as no touch
}

// A tap shorter than a frame must not be lost. The press shows on the first frame and the lift is
// held back to the next, for the touch and for mouse button 0, which follows it.
TEST_F(InputTest, DownAndUpBetweenTwoFramesShowBeganThenEnded) {
  input::pushTouchDown(0, {5, 5});
  input::pushTouchUp(0, {5, 5});
  input::pushTouchCancel(1);  // a finger that never went down changes nothing
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, CancelledTouchIsReportedOnceAndTouchesKeepTheirOrder) {
  input::pushTouchDown(7, {1, 1});
  input::pushTouchDown(2, {2, 2});
  frame();
  input::pushTouchCancel(7);
  frame();
  ASSERT_EQ(Input::touchCount(), 2);
  // The cancelled touch keeps index 0 for its last frame. Only on the next frame does finger 2
  // move down from index 1.
  EXPECT_EQ(Input::touch(0).fingerId, 7);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::touch(1).phase, TouchPhase::Stationary);
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touch(0).fingerId, 2);
}

TEST_F(InputTest, TapCountCountsQuickTapsAtTheSamePlace) {
  struct Case {
    const char* name;
    double gap;      // seconds between lifting and the next press
    Vec2 second;     // where the second tap lands (first at 100, 100)
    int holdFrames;  // how long the first tap is held
    int expected;
  };
  // Each failing row breaks one condition: the gap, the distance or the length of the first press.
  // Holding for 40 frames of 1/60 s is about 0.67 s, too long for a tap.
  const Case cases[] = {
      {"quick, same place", 0.1, {102, 101}, 1, 2},
      {"too slow", 0.5, {100, 100}, 1, 1},
      {"too far", 0.1, {300, 100}, 1, 1},
      {"first press was a hold", 0.1, {100, 100}, 40, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Input state outlives a case, and the previous case's taps could count toward this one. The
    // config is loaded again after the reset.
    input::resetAll();
    ASSERT_TRUE(Input::loadConfigText(kConfig, "test input"));
    input::pushTouchDown(0, {100, 100});
    frame();
    EXPECT_EQ(Input::touch(0).tapCount, 1);
    // Starts at 1 because the frame that showed the press is already the first held frame.
    for (int i = 1; i < c.holdFrames; ++i) frame();
    input::pushTouchUp(0, {100, 100});
    frame();
    frame(c.gap);  // the lifted touch goes away during the gap
    input::pushTouchDown(0, c.second);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).tapCount, c.expected);
  }
}

TEST_F(InputTest, KeysReportPressAndReleaseOnTheirFramesOnly) {
  input::pushKey("z", true);
  frame();
  EXPECT_TRUE(Input::getKey("z"));
  EXPECT_TRUE(Input::getKeyDown("Z"));  // names are not case-sensitive
  EXPECT_FALSE(Input::getKeyUp("z"));
  input::pushKey("z", true);  // auto-repeat while held is not a new press
  frame();
  EXPECT_TRUE(Input::getKey("z"));
  EXPECT_FALSE(Input::getKeyDown("z"));
  input::pushKey("z", false);
  frame();
  EXPECT_FALSE(Input::getKey("z"));
  EXPECT_TRUE(Input::getKeyUp("z"));
  frame();
  EXPECT_FALSE(Input::getKeyUp("z"));

  // Pressed and released between two frames: down for one frame, then up.
  input::pushKey("x", true);
  // Both events arrive before one frame, so the release waits for the next. Otherwise a quick key
  // press would never be seen as held.
  input::pushKey("x", false);
  frame();
  EXPECT_TRUE(Input::getKeyDown("x"));
  EXPECT_TRUE(Input::getKey("x"));
  frame();
  EXPECT_TRUE(Input::getKeyUp("x"));
  EXPECT_FALSE(Input::getKey("x"));
}

TEST_F(InputTest, AnyKeyDownCountsKeysControllerButtonsAndTouches) {
  frame();
  EXPECT_FALSE(Input::anyKeyDown());
  EXPECT_FALSE(Input::anyKey());

  input::pushTouchDown(1, {10, 10});
  frame();
  EXPECT_TRUE(Input::anyKeyDown());
  frame();
  EXPECT_FALSE(Input::anyKeyDown());
  EXPECT_TRUE(Input::anyKey());  // still held
  input::pushTouchUp(1, {10, 10});
  // Two frames are needed: the first still reports the touch as Ended, the second has no touch at
  // all.
  frame();
  frame();
  EXPECT_FALSE(Input::anyKey());

  input::pushControllerButton(4, true);
  frame();
  EXPECT_TRUE(Input::anyKeyDown());
  // The controller button is not bound in the config, but can still be read as a key through its
  // numbered name.
  EXPECT_TRUE(Input::getKey("joystick button 4"));
}

TEST_F(InputTest, VirtualButtonsFollowKeysAndControllerButtonsButNeverTouches) {
  // A finger (the mouse on a desktop) held down and moving must not fire.
  input::pushTouchDown(0, {50, 50});
  frame();
  input::pushTouchMove(0, {60, 50});
  frame();
  // Shows that the touch did arrive, so the Fire1 checks that follow do not pass merely for lack
  // of input.
  EXPECT_TRUE(Input::getMouseButton(0));
  EXPECT_FALSE(Input::getButton("Fire1"));
  EXPECT_FALSE(Input::getButtonDown("Fire1"));

  struct Source {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*press)(bool);
  };
  const Source sources[] = {
      {"key", [](bool d) { input::pushKey("left ctrl", d); }},
      {"controller", [](bool d) { input::pushControllerButton(0, d); }},
  };
  for (const Source& s : sources) {
    SCOPED_TRACE(s.name);
    s.press(true);
    frame();
    EXPECT_TRUE(Input::getButton("Fire1"));
    EXPECT_TRUE(Input::getButtonDown("Fire1"));
    frame();
    EXPECT_TRUE(Input::getButton("Fire1"));
    EXPECT_FALSE(Input::getButtonDown("Fire1"));
    s.press(false);
    frame();
    EXPECT_FALSE(Input::getButton("Fire1"));
    EXPECT_TRUE(Input::getButtonUp("Fire1"));
  }
}

TEST_F(InputTest, AxisEasesTowardItsKeysAndSnapsOnReversal) {
  // Sensitivity 3 per second up, gravity 2 per second back, in steps of 0.1 s.
  struct Step {
    const char* press;  // key pushed down before the frame (or released with '-')
    float smoothed;
    float raw;
  };
  // Pressing adds 3 * 0.1 = 0.3 a step, and the fourth step stops at 1 instead of 1.2. Letting go
  // takes off 0.2 a step. Pressing left at 0.6 drops to 0 first and gives -0.3, where easing alone
  // would give 0.3. The last step goes from -0.1 to 0 without overshooting to 0.1.
  const Step steps[] = {
      {"right", 0.3f, 1},  {nullptr, 0.6f, 1}, {nullptr, 0.9f, 1},  {nullptr, 1.0f, 1},
      {"-right", 0.8f, 0}, {nullptr, 0.6f, 0}, {"left", -0.3f, -1},  // snap: the opposite key restarts from 0
      {"-left", -0.1f, 0}, {nullptr, 0.0f, 0},
  };
  for (const Step& s : steps) {
    // A leading '-' means release and is skipped to get the key name. A null entry pushes nothing,
    // so the keys stay as they were.
    if (s.press) input::pushKey(s.press[0] == '-' ? s.press + 1 : s.press, s.press[0] != '-');
    frame(0.1);
    EXPECT_NEAR(Input::getAxis("Horizontal"), s.smoothed, 1e-4) << (s.press ? s.press : "hold");
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), s.raw);
  }
  // A controller stick inside the dead zone reads 0; outside it reads directly.
  input::pushControllerAxis(0, 0.1f);
  frame();
  EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);
  // The dead zone of 0.2 applies to the size of the value, whatever its sign. Beyond it the
  // reading is passed on unscaled: -0.7 stays -0.7, and is not stretched to -0.625 to start from
  // the zone's edge.
  input::pushControllerAxis(0, -0.7f);
  frame();
  EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), -0.7f);
  EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), -0.7f);
}

TEST_F(InputTest, ConfigLeavesOutUnknownKeysAndMouseNamesWithOneLineEach) {
  log::clear();
  // Bad entries do not make the load fail; they are dropped one at a time and the rest of the list
  // is kept.
  ASSERT_TRUE(Input::loadConfigText(R"({ "buttons": { "Jump": ["space", "warp drive", "mouse 0"] } })", "cfg.json"));
  EXPECT_EQ(logCount("unknown key \"warp drive\" ignored"), 1u);
  EXPECT_EQ(logCount("\"mouse 0\" ignored: touches and the mouse cannot drive"), 1u);
  input::pushKey("space", true);
  input::pushTouchDown(0, {1, 1});
  frame();
  EXPECT_TRUE(Input::getButton("Jump"));  // the valid key of the entry still works
}

TEST_F(InputTest, UnknownNamesReadAsReleasedAndLogOnce) {
  log::clear();
  // Three rounds of the same queries: each must give the neutral value every time, but leave one
  // log line per name.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Input::getButton("Fire9"));
    EXPECT_EQ(Input::getAxis("Sideways"), 0.0f);
    EXPECT_FALSE(Input::getKey("hyperspace"));
  }
  EXPECT_EQ(logCount("button \"Fire9\""), 1u);
  EXPECT_EQ(logCount("axis \"Sideways\""), 1u);
  EXPECT_EQ(logCount("key \"hyperspace\""), 1u);
}

TEST_F(InputTest, ShippedConfigHasTheGamesButtonsAndNoBadKeys) {
  log::clear();
  ASSERT_TRUE(Input::loadConfig(Input::defaultConfigPath()));
  // The message for a dropped binding contains "ignored", as the config test above shows, so a
  // count of zero means that none was dropped.
  EXPECT_EQ(logCount("ignored"), 0u);
  // Fire2 and Vertical are absent from the test config, so finding them proves that the shipped
  // file was read.
  for (const char* b : {"Fire1", "Fire2"}) EXPECT_TRUE(Input::hasButton(b)) << b;
  for (const char* a : {"Horizontal", "Vertical"}) EXPECT_TRUE(Input::hasAxis(a)) << a;
  input::pushKey("left alt", true);
  frame();
  EXPECT_TRUE(Input::getButton("Fire2"));
  EXPECT_FALSE(Input::getButton("Fire1"));
}

// Controllers come and go: each is counted while plugged in, its coming and going is seen for one
// frame, and pulling one out lets go of every controller button and centres every axis (a
// button pressed in that same frame is still down for it, and let go in the next).
TEST_F(InputTest, AControllerPulledOutLetsGoOfItsButtonsAndAxes) {
  input::pushControllerAdded(4);
  input::pushControllerAdded(9);
  input::pushControllerAdded(4);  // reported twice at start-up: one controller
  frame();
  EXPECT_EQ(Input::controllerCount(), 2);
  EXPECT_TRUE(Input::controllerAdded());
  frame();
  EXPECT_FALSE(Input::controllerAdded());

  input::pushControllerButton(0, true);
  input::pushKey("space", true);
  input::pushControllerAxis(0, 0.9f);
  frame();
  input::pushControllerRemoved(9);
  input::pushControllerButton(3, true);  // after the removal in the same frame: waits with it
  frame();
  EXPECT_TRUE(Input::controllerRemoved());
  EXPECT_EQ(Input::controllerCount(), 1);
  EXPECT_FALSE(Input::getButton("Fire1"));
  EXPECT_TRUE(Input::getButtonUp("Fire1"));
  EXPECT_EQ(Input::controllerAxis(0), 0.0f);
  EXPECT_TRUE(Input::getKey("space")) << "the keyboard is no controller";
  EXPECT_TRUE(Input::getKeyDown("joystick button 3"));
  frame();
  EXPECT_FALSE(Input::controllerRemoved());

  // Pressed and pulled out between two frames: down for one frame, then released.
  input::pushControllerButton(0, true);
  input::pushControllerRemoved(4);
  frame();
  EXPECT_TRUE(Input::getButtonDown("Fire1"));
  EXPECT_FALSE(Input::controllerRemoved());
  frame();
  EXPECT_TRUE(Input::controllerRemoved());
  EXPECT_TRUE(Input::getButtonUp("Fire1"));
  EXPECT_EQ(Input::controllerCount(), 0);
}

// The device of the last press: a platform's guess holds only until a press is noted, every
// change is counted, and a reset goes back to a guessed mouse.
TEST_F(InputTest, LastDeviceIsTheGuessUntilAPressIsNoted) {
  using input::Device;
  EXPECT_EQ(input::lastDevice(), Device::Mouse);
  EXPECT_FALSE(input::deviceNoted());
  const uint32_t changes = input::deviceChanges();
  input::guessDevice(Device::TouchScreen);  // a browser with a coarse pointer
  EXPECT_EQ(input::lastDevice(), Device::TouchScreen);
  EXPECT_TRUE(Input::touchScreenInUse());
  input::noteDevice(Device::Keyboard);
  input::guessDevice(Device::TouchScreen);  // too late: the player has pressed
  EXPECT_EQ(input::lastDevice(), Device::Keyboard);
  EXPECT_TRUE(input::deviceNoted());
  input::noteDevice(Device::Keyboard);  // the same kind again changes nothing
  EXPECT_EQ(input::deviceChanges(), changes + 2);
  EXPECT_EQ(input::deviceName(Device::TouchScreen), "touch");
  EXPECT_TRUE(input::pointerless()) << "keys and pads walk menus by focus";
  input::noteDevice(Device::Controller);
  EXPECT_TRUE(input::pointerless());
  Device d{};
  EXPECT_TRUE(input::deviceFromName("pad", d));
  EXPECT_EQ(d, Device::Controller);
  EXPECT_FALSE(input::deviceFromName("joystick", d));
  input::resetAll();
  EXPECT_EQ(input::lastDevice(), Device::Mouse);
  EXPECT_FALSE(input::deviceNoted());
  EXPECT_FALSE(input::pointerless());
}

}  // namespace
}  // namespace pitch
