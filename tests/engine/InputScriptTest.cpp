/*
 * Plays input scripts written as JSON through a small engine world and checks what the game would
 * see on each frame. A test loads a script into the fixture's ScriptedInput, steps the world, and
 * reads the result back from the process-wide Input state, mostly as one short string per frame
 * compared with an expected list. Loading comes before the first step, which plays the script's
 * frame 0. Further tests cover scripts that must be refused with a telling log line, messages sent
 * to component handlers, controllers, and a drag far too long to expand in advance.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/TestTypes.h"

namespace pitch {
namespace {

class ScriptedInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Input, Screen and the log are reached through static calls and outlive a fixture, so state
    // is reset before a test as well as after it.
    resetProcessState();
    log::setEcho(false);
    // Round numbers keep "at" fractions easy to check: [0.1, 0.2] becomes 100,100.
    Screen::setSize(1000, 500);
    world.addSystem(&input);
    world.addSystem(&script);
  }
  void TearDown() override { resetProcessState(); }

  // What one frame showed: "f<finger>:<phase>@x,y" for each touch, then held keys.
  std::string snapshot() {
    // Indexed by the numeric value of the touch phase, so the order must match that enum, and a
    // new phase needs an entry here.
    static const char* phases[] = {"began", "moved", "still", "ended", "cancelled"};
    std::string s;
    for (const Touch& t : Input::touches()) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "f%d:%s@%g,%g ", t.fingerId, phases[static_cast<int>(t.phase)], t.position.x,
                    t.position.y);
      s += buf;
    }
    if (Input::getKey("x")) s += "x ";
    // Each part above ends in a space, so the last one is cut off; a frame with no touch and no
    // "x" held reads "-".
    return s.empty() ? "-" : s.substr(0, s.size() - 1);
  }

  // Steps on from wherever the world stands, so a second call continues the script: run(1) then
  // run(2) plays frame 0, then frames 1 and 2.
  std::vector<std::string> run(int frames) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
      // A quarter second is exact in binary, so frame 3 starts at exactly 0.75 and an event at
      // that time is due on it, not one frame later.
      world.frame(0.25);  // long frames keep the time-based events readable
      out.push_back(snapshot());
    }
    return out;
  }

  World world;
  InputSystem input;
  ScriptedInput script;
};

TEST_F(ScriptedInputTest, EventsArriveAtTheirFramesAndTimes) {
  ASSERT_TRUE(script.loadText(R"({ "events": [
    { "frame": 1, "type": "down", "finger": 2, "pos": [100, 50] },
    { "frame": 2, "type": "move", "finger": 2, "at": [0.5, 0.5] },
    { "time": 0.75, "type": "up", "finger": 2 },
    { "time": 1.0, "type": "tap", "at": [0.1, 0.2], "frames": 2 },
    { "frame": 5, "type": "press", "key": "x", "frames": 1 }
  ] })"));
  const std::vector<std::string> expected = {
      "-",                   // frame 0, time 0
      "f2:began@100,50",     // frame 1
      "f2:moved@500,250",    // frame 2: fractions of the 1000 x 500 screen
      "f2:ended@500,250",    // frame 3 starts at 0.75 s; lifted where it last was
      "f0:began@100,100",    // frame 4 starts at 1.0 s
      "f0:still@100,100 x",  // frame 5
      "f0:ended@100,100",    // frame 6: the tap's up, two frames on; x released
      "-",
  };
  EXPECT_EQ(run(8), expected);
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(ScriptedInputTest, DragMovesEveryFrameThenLifts) {
  // Each of the 3 moving frames covers a third of the way, 10,20 at a time; one held frame
  // follows, and the lift comes on frame 0 + 3 + 1 + 1 = 5. The events also load as a bare list,
  // without the "events" object.
  ASSERT_TRUE(
      script.loadText(R"([ { "frame": 0, "type": "drag", "pos": [0, 0], "to": [30, 60], "frames": 3, "hold": 1 } ])"));
  const std::vector<std::string> expected = {
      "f0:began@0,0", "f0:moved@10,20", "f0:moved@20,40", "f0:moved@30,60", "f0:still@30,60", "f0:ended@30,60", "-",
  };
  EXPECT_EQ(run(7), expected);
}

TEST_F(ScriptedInputTest, ReadsFilesAndRefusesBadOnesNamingTheEvent) {
  const std::string path = ::testing::TempDir() + "/pitchside-script.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(path) << R"({ "events": [ { "frame": 0, "type": "press", "key": "space" } ] })";
  EXPECT_TRUE(script.loadFile(path));
  world.frame(1.0 / 60);
  EXPECT_TRUE(Input::getKeyDown("space"));
  std::remove(path.c_str());

  struct Case {
    std::string text;
    const char* message;
  };
  // Each message is a fragment the log must contain. The two oversized positions fail at different
  // stages: 1e300 is a valid double and is refused as a "pos", while 1e999 overflows a double and
  // is refused as a number, with the column of its first character.
  const Case cases[] = {
      // Numbers beyond what they count are refused, never cut down: 4294967296 frames is not 0.
      {R"([ { "frame": 1e30, "type": "cancel" } ])", "events[0]: \"frame\" must be a whole number"},
      {R"([ { "frame": 18446744073709551615, "type": "cancel" } ])", "\"frame\" must be from 0 to"},
      {R"([ { "frame": -1, "type": "cancel" } ])", "\"frame\" must be from 0 to"},
      {R"([ { "frame": 0, "type": "cancel", "finger": 4294967296 } ])", "\"finger\" must be from"},
      {R"([ { "frame": 0, "type": "tap", "at": [0, 0], "frames": 3000000000 } ])", "\"frames\" must be from 1 to"},
      {R"([ { "frame": 0, "type": "drag", "at": [0, 0], "toAt": [1, 1], "hold": 2147483648 } ])",
       "\"hold\" must be from 0 to 2147483647"},
      {R"([ { "frame": 0, "type": "down", "pos": [1e300, 0] } ])", "\"pos\" must be [x, y], two numbers"},
      {R"([ { "frame": 0, "type": "axis", "axis": 0, "value": 2 } ])", "needs \"value\": -1..1"},
      {R"([ { "frame": 0, "type": "down", "pos": [1e999, 0] } ])",
       "line 1, column 41: the number 1e999 is out of range"},
      {"[" + std::string(100'000, '[') + std::string(100'000, ']') + "]", "nested more than 256 levels deep"},
      {R"([ { "frame": 0, "type": "down", "pos": [1, 1] }, { "type": "up" } ])",
       "events[1]: give exactly one of \"frame\" and \"time\""},
      {R"([ { "frame": 0, "type": "down" } ])", "events[0]: needs a position"},
      {R"([ { "frame": 0, "type": "key", "key": "warp", "down": true } ])", "\"warp\" is not a key name"},
      {R"([ { "frame": 0, "type": "wiggle" } ])", "unknown type \"wiggle\""},
      {R"([ { "frame": 0, "type": "message", "object": "Stage" } ])", "needs \"handler\": a name"},
      {R"([ { "frame": 0, "type": "message", "object": "Stage", "handler": "Go", "arg": [1] } ])",
       "\"arg\" must be a text or a number"},
      {R"({ "events": 3 })", "\"events\" must be a list"},
      {"[ {", "not valid JSON"},
  };
  for (const Case& c : cases) {
    // Without this, a line logged for an earlier case could satisfy the checks of a later one.
    log::clear();
    EXPECT_FALSE(script.loadText(c.text, "bad.json")) << c.text;
    EXPECT_TRUE(log::contains(c.message)) << c.text;
    EXPECT_TRUE(log::contains("bad.json")) << c.text;
  }
  EXPECT_FALSE(script.loadFile("/nonexistent/script.json"));
  log::clear();
  EXPECT_FALSE(script.loadFile("/dev/zero"));  // endless: a device is never read
  EXPECT_TRUE(log::contains("/dev/zero: not a regular file")) << log::lines().back().text;
}

// Records handler calls in order, one without an argument and one taking a text.
struct Stepper : Component {
  std::vector<std::string> heard;
  void next() { heard.push_back("next"); }
  void go(std::string scene) { heard.push_back("go " + scene); }
};

TEST_F(ScriptedInputTest, AMessageCallsAHandlerOfTheNamedObjectAsAButtonWould) {
  testsupport::registerOnce<Stepper>("Stepper", [](auto& t) {
    t.handler("next", &Stepper::next);
    t.handler("go", &Stepper::go);
  });
  GameObject* stage = world.createObject("Stage", world.createObject("Canvas")->transform());
  auto* stepper = stage->addComponent<Stepper>();
  // The same object is addressed once by path and once by bare name. The event for a missing
  // object stands before the last one, so hearing "go Final" shows that the script carries on past
  // it.
  ASSERT_TRUE(script.loadText(R"([ { "frame": 1, "type": "message", "object": "Canvas/Stage", "handler": "next" },
                                   { "frame": 1, "type": "message", "object": "Stage", "handler": "next" },
                                   { "frame": 2, "type": "message", "object": "Nowhere", "handler": "next" },
                                   { "frame": 2, "type": "message", "object": "Stage", "handler": "go", "arg": "Final" } ])"));
  run(1);
  EXPECT_TRUE(stepper->heard.empty());
  run(2);
  EXPECT_EQ(stepper->heard, (std::vector<std::string>{"next", "next", "go Final"})) << "a missing object is skipped";
}

// Pads in a script: plugged in and out, their buttons pressed for a number of frames, and the
// kind of device the player used, which scripted presses do not note by themselves.
TEST_F(ScriptedInputTest, PadsComeAndGoAndTheDeviceIsNotedOnlyWhenTheScriptSaysSo) {
  ASSERT_TRUE(script.loadText(R"({ "events": [
    { "frame": 0, "type": "connect", "pad": 2 },
    { "frame": 1, "type": "press", "button": 6, "frames": 2 },
    { "frame": 1, "type": "axis", "axis": 3, "value": -0.5 },
    { "frame": 3, "type": "device", "device": "pad" },
    { "frame": 4, "type": "disconnect", "pad": 2 } ] })"));
  std::vector<std::string> seen;
  for (int i = 0; i < 6; ++i) {
    world.frame(1.0 / 60);
    seen.push_back(std::to_string(Input::controllerCount()) + (Input::getKey("joystick button 6") ? " start" : "") +
                   (Input::controllerAxis(3) != 0 ? " axis" : "") +
                   (input::lastDevice() == input::Device::Controller ? " pad" : ""));
  }
  // Button 6 is held on frames 1 and 2 and released on 3. The axis keeps its value until the pad
  // is unplugged on frame 4, but the noted device stays "pad" after that.
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "1 start axis", "1 start axis", "1 axis pad", "0 pad", "0 pad"}));

  for (const char* bad : {R"([ { "frame": 0, "type": "press", "button": 20 } ])",
                          R"([ { "frame": 0, "type": "press", "button": 1, "key": "z" } ])",
                          R"([ { "frame": 0, "type": "connect", "pad": -1 } ])",
                          R"([ { "frame": 0, "type": "device", "device": "joystick" } ])"}) {
    // The third case also needs a fresh log, since all four scripts are checked for the same text.
    log::clear();
    EXPECT_FALSE(script.loadText(bad, "bad.json")) << bad;
    EXPECT_TRUE(log::contains("bad.json: events[0]")) << bad;
  }
}

TEST_F(ScriptedInputTest, ALongDragPlaysOneFrameAtATimeAndKeepsItsPlaceAmongOtherEvents) {
  // Two million frames of dragging, held to the largest "hold": nothing is laid out up front.
  ASSERT_TRUE(script.loadText(R"([
    { "frame": 0, "type": "drag", "pos": [0, 0], "to": [2000000, 0], "frames": 2000000, "hold": 2147483647 },
    { "frame": 2, "type": "down", "finger": 1, "pos": [5, 5] },
    { "frame": 2, "type": "up", "finger": 1 } ])"));
  // Finger 1 goes down and up on the same script frame, yet shows began on frame 2 and ended on
  // frame 3, so that neither phase is lost.
  const std::vector<std::string> expected = {
      "f0:began@0,0",
      "f0:moved@1,0",
      "f0:moved@2,0 f1:began@5,5",  // the drag fired first, so its step goes first
      "f0:moved@3,0 f1:ended@5,5",
  };
  EXPECT_EQ(run(4), expected);
  // All three events have fired by now, but a drag still under way keeps the script unfinished.
  EXPECT_FALSE(script.finished());
}

}  // namespace
}  // namespace pitch
