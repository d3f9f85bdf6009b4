// The kit's named controls: raw values from keys and axes, smoothing on real time, the edge's
// frame rule, key states and what switching a control off blocks, the one live instance, and the
// player's own bindings file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Keys.h"
#include "engine/services/Resources.h"
#include "engine/services/Settings.h"
#include "kit/CustomInput.h"

namespace {

using kit::CustomInput;
using Control = CustomInput::Control;
namespace fs = std::filesystem;

// Looks a key up by name, so the tests use the same names as a bindings file.
pitch::KeyCode key(const char* name) { return {pitch::keys::code(name)}; }

// A world with input, the shipped axes, and a control "Move": D positive, A negative, reading the
// stick's x axis.
class KitInput : public ::testing::Test {
 protected:
  pitch::World w;
  pitch::InputSystem input;

  // Controls, keys and the log are reached through static calls, so the reset comes first to keep
  // one test's leftovers out of the next. The shipped axes must load, since "Stick X" is one of
  // them.
  void SetUp() override {
    pitch::resetProcessState();
    pitch::log::setEcho(false);
    w.addSystem(&input);
    ASSERT_TRUE(pitch::Input::loadConfig(pitch::Input::defaultConfigPath()));
  }

  static Control move() {
    Control c;
    c.name = "Move";
    c.positiveKeys = {key("d")};
    c.negativeKeys = {key("a")};
    c.axes = {"Stick X"};
    return c;
  }
  // Sets the whole input state: the three keys not listed are let go, so hold({}) releases
  // everything. The frame at the end is what makes the pushed events visible to the queries.
  void hold(std::initializer_list<const char*> down, float stick = 0) {
    for (const char* k : {"a", "d", "space"}) pitch::input::pushKey(k, false);
    for (const char* k : down) pitch::input::pushKey(k, true);
    pitch::input::pushControllerAxis(0, stick);
    w.frame(1.0 / 60);
  }
  // The program's CustomInput with these sets, started.
  CustomInput* live(std::vector<CustomInput::Set> sets, const char* name = "Input") {
    pitch::GameObject* go = w.createObject(name);
    // The object stays inactive until its sets are filled in, because CustomInput registers them
    // when it starts; the frame after activation runs that start.
    go->setActive(false);
    auto* in = go->addComponent<CustomInput>();
    in->controlSets = std::move(sets);
    go->setActive(true);
    w.frame(1.0 / 60);
    return in;
  }
};

TEST_F(KitInput, RawValueFromKeysAndAxesWithDirectionsSwitchedOff) {
  struct Case {
    const char* what;
    std::vector<const char*> keys;
    float stick;
    CustomInput::AxisType type;
    bool inverted;
    // -1 blocks the negative direction, 1 the positive, and 0 blocks neither.
    int disabledDirection;
    float raw;
  };
  using T = CustomInput::AxisType;
  // With D held the keys alone give 1. A stick at 0.3 replaces that with 0.3, unless the control's
  // type is Keys, which leaves the axis out and reads 1 again.
  const Case cases[] = {
      {"positive key", {"d"}, 0, T::Axis, false, 0, 1},
      {"both keys: the negative wins", {"a", "d"}, 0, T::Axis, false, 0, -1},
      {"a named axis beats a key", {"d"}, 0.3f, T::Axis, false, 0, 0.3f},
      {"keys only ignores the axis", {"d"}, 0.3f, T::Keys, false, 0, 1},
      {"inverted", {"d"}, 0, T::Axis, true, 0, -1},
      {"negative blocked", {"a"}, 0, T::Axis, false, -1, 0},
      {"positive through a negative block", {"d"}, 0, T::Axis, false, -1, 1},
      {"positive blocked", {"d"}, 0, T::Axis, false, 1, 0},
      {"negative through a positive block", {"a"}, 0, T::Axis, false, 1, -1},
      {"nothing held", {}, 0, T::Axis, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hold({}, 0);
    for (const char* k : c.keys) pitch::input::pushKey(k, true);
    pitch::input::pushControllerAxis(0, c.stick);
    w.frame(1.0 / 60);
    // A new control for every row, because the block, type and active flag below are written into
    // it.
    Control ctl = move();
    ctl.type = c.type;
    ctl.inverted = c.inverted;
    ctl.disabledDirection = c.disabledDirection;
    EXPECT_FLOAT_EQ(CustomInput::rawValue(ctl), c.raw);
    // Switching the control off outranks everything else: it reads 0 with the same keys and stick
    // still held.
    ctl.active = false;
    EXPECT_EQ(CustomInput::rawValue(ctl), 0);
  }
}

// Time is passed in, so the rates can be read off: 0.1 s of rise gives 0.4, which is 4 per second,
// and 0.1 s of fall takes off 0.2, which is 2 per second. After 0.9 s more the rise would pass 1
// and is held there.
TEST_F(KitInput, SmoothingRisesByAccelerationFallsByGravityOnRealTime) {
  Control c = move();
  hold({"d"});
  EXPECT_EQ(CustomInput::smoothedValue(c, 5.0f), 0);  // the first read only starts the clock
  EXPECT_NEAR(CustomInput::smoothedValue(c, 5.1f), 0.4f, 1e-5f);
  EXPECT_NEAR(CustomInput::smoothedValue(c, 6.0f), 1.0f, 1e-5f);
  hold({});
  EXPECT_NEAR(CustomInput::smoothedValue(c, 6.1f), 0.8f, 1e-5f);
  c.deadZone = 0.85f;  // not above the dead zone reads 0
  // The same time as the read before, so nothing has eased: the stored value is still 0.8 and it
  // is the dead zone of 0.85 that turns it into 0.
  EXPECT_EQ(CustomInput::smoothedValue(c, 6.1f), 0);
  c.deadZone = 0;
  c.disabledDirection = 1;
  EXPECT_EQ(CustomInput::smoothedValue(c, 6.15f), 0);
  EXPECT_NEAR(c.lastAxisValue, 0.7f, 1e-5f);  // the value still eases while blocked
}

// The second argument is the frame number. The value stays up for the frame that first saw the
// press, and reading 0 in a later frame arms the control again.
TEST_F(KitInput, AnEdgeOncePerPressSeenByEveryQueryOfItsFrame) {
  Control c = move();
  hold({"d"});
  EXPECT_EQ(CustomInput::edgeValue(c, 10), 1);
  EXPECT_EQ(CustomInput::edgeValue(c, 10), 1);  // a second query in the same frame
  EXPECT_EQ(CustomInput::edgeValue(c, 11), 0);  // still held
  hold({});
  EXPECT_EQ(CustomInput::edgeValue(c, 12), 0);  // let go: re-armed
  hold({"a"});
  EXPECT_EQ(CustomInput::edgeValue(c, 13), -1);
  hold({});
  c.disabledDirection = -1;
  EXPECT_EQ(CustomInput::edgeValue(c, 14), 0);
  hold({"a"});
  EXPECT_EQ(CustomInput::edgeValue(c, 15), 0);  // a blocked direction reads 0, so it re-arms
  // D goes down in the same frame that A is let go, with no empty frame between. The edge still
  // fires because the blocked A has already armed the control.
  hold({"d"});
  EXPECT_EQ(CustomInput::edgeValue(c, 16), 1);
}

TEST_F(KitInput, KeyStatesAndWhatSwitchingOffBlocks) {
  CustomInput::Set set;
  set.name = "Play";
  Control jump;
  jump.name = "Jump";
  jump.type = CustomInput::AxisType::Keys;
  // The order matters: WhichKeys and its relatives answer with positions in this list, so space is
  // 0 and D is 1. D also belongs to "Move", which is used further down.
  jump.positiveKeys = {key("space"), key("d")};
  Control none;
  none.name = "None";
  set.controls = {move(), jump, none};
  live({set});

  pitch::input::pushKey("space", true);
  w.frame(1.0 / 60);
  EXPECT_TRUE(CustomInput::GetKeyDown("Play", "Jump"));
  EXPECT_TRUE(CustomInput::GetKey("Play", "Jump"));
  EXPECT_FALSE(CustomInput::AllKeys("Play", "Jump"));
  EXPECT_EQ(CustomInput::WhichKeysDown("Play", "Jump"), std::vector<int>{0});
  EXPECT_TRUE(CustomInput::AllKeys("Play", "None"));  // no positive keys: all of none are held
  // Space is still held from before, so just D is new this frame: WhichKeysDown gives 1 alone
  // while WhichKeys gives both.
  pitch::input::pushKey("d", true);
  w.frame(1.0 / 60);
  EXPECT_TRUE(CustomInput::GetKeyDown("Play", "Jump"));  // any of its keys, the second this time
  EXPECT_EQ(CustomInput::WhichKeysDown("Play", "Jump"), std::vector<int>{1});
  EXPECT_TRUE(CustomInput::AllKeys("Play", "Jump"));
  EXPECT_EQ(CustomInput::WhichKeys("Play", "Jump"), (std::vector<int>{0, 1}));

  struct Case {
    const char* what;
    int direction;  // 0: the whole control
    bool keysAnswer;
  };
  // A control's positive keys count as its upward direction, so blocking downward leaves them
  // working, while blocking upward silences them just as switching the control off does.
  for (const Case& c : {Case{"downward off", -1, true}, Case{"upward off", 1, false}, Case{"off", 0, false}}) {
    SCOPED_TRACE(c.what);
    CustomInput::DisableControl("Play", "Jump", c.direction);
    EXPECT_EQ(CustomInput::GetKey("Play", "Jump"), c.keysAnswer);
    EXPECT_EQ(CustomInput::AllKeys("Play", "Jump"), c.keysAnswer);
    EXPECT_EQ(CustomInput::WhichKeys("Play", "Jump").size(), c.keysAnswer ? 2u : 0u);
    // Lifts whichever block the row set, and the check after it makes sure the next row starts
    // from a working control.
    CustomInput::EnableControl("Play", "Jump");
    EXPECT_TRUE(CustomInput::GetKey("Play", "Jump"));
  }
  // Turning the set off silences all its controls at once, though the keys are still down. Once it
  // is back on, D, held all along, makes "Move" read 1 without a new press.
  CustomInput::SetControlSetActive("Play", false);
  EXPECT_FALSE(CustomInput::GetKey("Play", "Jump"));
  EXPECT_EQ(CustomInput::GetAxisRaw("Play", "Move"), 0);
  CustomInput::SetControlSetActive("Play", true);
  EXPECT_EQ(CustomInput::GetAxisRaw(kit::ControlLink{"Play", "Move"}), 1);

  pitch::input::pushKey("space", false);
  w.frame(1.0 / 60);
  EXPECT_TRUE(CustomInput::GetKeyUp("Play", "Jump"));
  EXPECT_EQ(CustomInput::WhichKeysUp("Play", "Jump"), std::vector<int>{0});
  // Names nobody registered read as nothing pressed.
  EXPECT_FALSE(CustomInput::GetKey("Play", "Fly"));
  EXPECT_EQ(CustomInput::GetAxis("Nowhere", "Move"), 0);
}

TEST_F(KitInput, OneLiveInstanceRegistersItsSetsAndSkipsDuplicates) {
  CustomInput::Set a, b, again;
  a.name = "A";
  Control c1 = move(), c2 = move();
  c2.positiveKeys = {key("space")};
  a.controls = {c1, c2};  // two controls named "Move": the first stays
  b.name = "B";
  again.name = "A";
  CustomInput* first = live({a, b, again});
  EXPECT_EQ(CustomInput::single.get(), first);
  // Three sets went in but two are registered, A and B. The third repeats the name A and is left
  // out; B counts although it has no controls.
  EXPECT_EQ(CustomInput::control().size(), 2u);
  EXPECT_TRUE(pitch::log::contains("Move not added; "));
  EXPECT_TRUE(pitch::log::contains("A control not added ("));
  // D belongs to the first "Move" and space to the second, so finding D shows that the first one
  // stayed.
  EXPECT_EQ(CustomInput::GetControl("A", "Move")->positiveKeys.front(), key("d"));
  // The names come from the sets as written on the component, not from the registered ones, so the
  // repeated A is listed as well.
  EXPECT_EQ(kit::ControlLink::SetNames(), (std::vector<std::string>{"A", "B", "A"}));
  // Authoring lists every control of the sets of that name, the unnamed one of the third too.
  EXPECT_EQ((kit::ControlLink{"A", ""}).ControlNames(), (std::vector<std::string>{"Move", "Move", ""}));
  EXPECT_TRUE((kit::ControlLink{}).ControlNames().empty());

  live({b}, "Input 2");  // removes itself in its first frame: what it returns is not to be read
  w.frame(1.0 / 60);
  EXPECT_TRUE(pitch::log::contains("Input 2 is a CustomInput but Input is already the CustomInput"));
  EXPECT_EQ(w.find("Input 2"), nullptr) << "the second removes its own object";
  EXPECT_EQ(CustomInput::single.get(), first);
  // The second instance brought a set of its own, and none of it may reach the registered
  // controls.
  EXPECT_EQ(CustomInput::control().size(), 2u);
}

TEST_F(KitInput, ThePlayersBindingsFileMovesAKeyAndABadEntryKeepsTheDefault) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  const fs::path dir = fs::temp_directory_path() / ("pitchside_kitinput_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The settings folder has to be set before the component starts, because that is when it looks
  // for its bindings file.
  pitch::Settings::open(dir.string());
  // Three kinds of entry: a good one, one with a key name that does not exist, and one for a
  // control the set does not have. The last two must not spoil the first.
  std::ofstream(dir / "controls.json") << R"({ "controlSets": [ { "name": "Football", "controls": [
      { "name": "Shoot", "positiveKeys": ["space"] },
      { "name": "Pass", "positiveKeys": ["no such key"] },
      { "name": "Dance", "positiveKeys": ["d"] } ] } ] })";
  pitch::GameObject* go = w.createObject("CustomInput");
  go->setActive(false);
  go->addComponent<CustomInput>()->bindingsFile = "controls";
  go->setActive(true);
  w.frame(1.0 / 60);
  ASSERT_NE(CustomInput::GetControl("Football", "Shoot"), nullptr);
  // The player's keys replace the shipped ones and are not added to them: space is the whole list.
  EXPECT_EQ(CustomInput::GetControl("Football", "Shoot")->positiveKeys, std::vector<pitch::KeyCode>{key("space")});
  // The unknown key name is dropped together with its entry, so both shipped keys for passing are
  // still there.
  EXPECT_EQ(CustomInput::GetControl("Football", "Pass")->positiveKeys,
            (std::vector<pitch::KeyCode>{key("z"), key("joystick button 0")}));
  EXPECT_TRUE(pitch::log::contains("no control \"Dance\" in set \"Football\""));
  // The shipped cricket keys are untouched, and a shipped control's text is translated.
  EXPECT_EQ(CustomInput::GetControl("Cricket", "SwingLeft")->positiveKeys,
            (std::vector<pitch::KeyCode>{key("left"), key("joystick button 9"), key("joystick button 13")}));
  EXPECT_EQ(CustomInput::GetControl("Football", "Shoot")->visName.str(), "Shoot");
  // Checks the new key through a live query too, so the rebinding is seen to work and not just to
  // be stored.
  pitch::input::pushKey("space", true);
  w.frame(1.0 / 60);
  EXPECT_TRUE(CustomInput::GetKeyDown("Football", "Shoot"));
  fs::remove_all(dir);
}

}  // namespace
