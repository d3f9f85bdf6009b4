// Clip and controller files: what loads, and how a bad file is reported and skipped.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/AnimationLibrary.h"
#include "engine/core/Log.h"

using namespace pitch;
namespace fs = std::filesystem;

namespace {

// Checks how animation clips and controllers load from JSON. Good fixtures come from the assets
// folder and are inspected field by field; bad ones are written to a scratch folder, requested
// through a fresh library and judged by what reaches the log. The log is global state, so each
// failure test clears it before the lookups it examines.
const std::string kFixtures = std::string(PITCHSIDE_ASSETS) + "/anim/test";

// A scratch animation folder of its own per test.
class ScratchFolder {
 public:
  // Must run inside a test, as current_test_info() is null outside one. The process id keeps
  // parallel runs apart, but two of these alive in one test would share a folder; the tables below
  // destroy each before making the next. The controllers subfolder is made here because an
  // ofstream does not create directories.
  ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("pitch-anim-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "controllers");
  }
  ~ScratchFolder() { fs::remove_all(dir_); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // library reads it.
  void write(const std::string& relative, const std::string& text) const { std::ofstream(dir_ / relative) << text; }
  std::string path() const { return dir_.string(); }

 private:
  fs::path dir_;
};

// Counts lines, not occurrences: a line that holds the text twice still adds one.
size_t linesContaining(const std::string& text) {
  size_t n = 0;
  for (const LogLine& l : log::lines()) n += l.text.find(text) != std::string::npos;
  return n;
}

TEST(AnimationClipFiles, SingleAndSetFilesLoadWithSortedKeysAndTypedEventArguments) {
  AnimationLibrary lib(kFixtures);
  auto wave = lib.clip("wave");
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->name, "wave");
  EXPECT_EQ(wave->length, 1.0f);
  EXPECT_EQ(wave->wrapMode, WrapMode::Loop);
  ASSERT_EQ(wave->events.size(), 2u);
  EXPECT_EQ(wave->events[0].handler, "A");  // sorted by time
  // std::get throws if the variant holds another type, so this checks that 7 was loaded as an int
  // as well as its value.
  EXPECT_EQ(std::get<int>(wave->events[0].arg), 7);
  EXPECT_EQ(std::get<std::string>(wave->events[1].arg), "hi");
  const BoneTrack* arm = wave->findBone("Arm");
  ASSERT_TRUE(arm);
  EXPECT_EQ(arm->rotationTimes, (std::vector<float>{0, 0.5f, 1}));
  EXPECT_NEAR(arm->sampleRotation(0.25f).eulerAngles().z, 45.0f, 0.01f);  // spherical halfway
  EXPECT_EQ(wave->findBone("Hand")->samplePosition(0.5f), Vec3(0, 2, 0));
  EXPECT_FALSE(wave->findBone("Hand")->hasRotation());

  auto kick = lib.clip("figure/kick");
  ASSERT_TRUE(kick);
  EXPECT_EQ(kick->name, "kick");
  EXPECT_EQ(kick->wrapMode, WrapMode::Once);
  EXPECT_FLOAT_EQ(std::get<float>(kick->events[0].arg), 1.5f);
  EXPECT_EQ(lib.clip("figure/rest")->length, 2.0f);
  EXPECT_EQ(lib.clip("wave"), wave);  // kept, not read again
}

TEST(AnimationClipFiles, ABadClipIsSkippedWithOneLineNamingFilePlaceAndReason) {
  struct Case {
    // A std::string because some cases are built at run time, such as 100,000 nested brackets or a
    // file one byte over 16 MiB.
    std::string text;
    // Part of the log line that locates the error: a JSON pointer when the text parses but its
    // content is wrong, a line number when it does not parse. A trailing colon pins the end of the
    // pointer, so "/events/0:" cannot match an error deeper inside that event.
    const char* place;
    const char* reason;
  };
  // The number cases fail at different stages. 1e999 is too large even for a double, so the parser
  // stops at column 12, where the number begins. 1e300 parses as a double but does not fit a
  // float, so the field is named instead. 4294967296 is 2 to the 32nd, too large for a 32-bit int.
  const Case cases[] = {
      {R"({"length": 0})", "/length", "above 0"},
      {R"({"length": 1e999})", "line 1, column 12", "the number 1e999 is out of range"},
      {R"({"length": 1e300})", "/length", "out of range for a number"},
      {R"({"length": 1, "events": [{"time": 0, "handler": "A", "arg": 4294967296}]})", "/events/0/arg",
       "out of range for a whole number"},
      {R"({"length": 1, "root": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}", "line 1",
       "nested more than 256 levels deep"},
      {"{\"length\": 1, \"events\": [{\"time\": 0, \"handler\": \"\xff\"}]}", "line 1", "ill-formed UTF-8"},
      {std::string((size_t{16} << 20) + 1, ' '), "cannot be read", "larger than the 16 MiB"},
      {R"({"length": 1, "wrapMode": "pingpong"})", "/wrapMode", "\"loop\""},
      {R"({"length": 1, "speed": 2})", "/speed", "unknown field"},
      {R"({"wrapMode": "loop"})", ": /:", "missing \"length\""},
      {R"({"length": 1, "events": [{"time": 2, "handler": "A"}]})", "/events/0/time", "outside [0, length]"},
      {R"({"length": 1, "events": [{"time": 0.5}]})", "/events/0:", "missing \"handler\""},
      {R"({"length": 1, "events": [{"time": 0.5, "handler": "A", "arg": [1]}]})", "/events/0/arg", "argument"},
      {R"({"length": 1, "bones": {"Hip": [{"time": 0, "rotation": [1, 2]}]}})", "/bones/Hip/0/rotation", "Euler"},
      {R"({"length": 1, "bones": {"Hip": [{"time": 0}]}})", "/bones/Hip/0:", "needs \"rotation\" or \"position\""},
      {R"({"length": 1, "root": [{"time": 0, "position": [0, "up", 0]}]})", "/root/0/position/1", "number"},
      {"{\"length\": 1,\n  \"events\": [}", "line 2", "syntax error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScratchFolder dir;
    dir.write("broken.json", c.text);
    AnimationLibrary lib(dir.path());
    log::clear();
    EXPECT_FALSE(lib.clip("broken"));
    const std::string file = dir.path() + "/broken.json";
    EXPECT_EQ(linesContaining(file), 1u);
    // Ends the test when nothing was logged, since front() on an empty list is undefined.
    ASSERT_FALSE(log::lines().empty());
    const std::string& line = log::lines().front().text;
    EXPECT_NE(line.find(c.place), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    // Together with the count of lines naming the file, this shows that no unrelated line was
    // logged either.
    EXPECT_EQ(log::lines().size(), 1u) << log::lines().back().text;
    EXPECT_FALSE(lib.clip("broken"));  // known bad: no second line
    EXPECT_EQ(log::lines().size(), 1u);
  }
}

TEST(AnimationClipFiles, ABadClipInASetLeavesTheOthersUsable) {
  ScratchFolder dir;
  dir.write("set.json", R"({"clips": {"good": {"length": 1}, "bad": {"length": -1}}})");
  AnimationLibrary lib(dir.path());
  log::clear();
  EXPECT_TRUE(lib.clip("set/good"));
  EXPECT_FALSE(lib.clip("set/bad"));
  // The pointer runs from the root of the set file, through the clip's name, and the count covers
  // both lookups.
  EXPECT_EQ(linesContaining("/clips/bad/length"), 1u);
}

TEST(AnimationClipFiles, MissingAndEscapingNamesAreRefusedAndLoggedOnce) {
  ScratchFolder dir;
  AnimationLibrary lib(dir.path());
  // One library serves all the names while the log is cleared for each, so remembering one refused
  // name must not silence the line for the next.
  for (const char* name : {"nope", "../outside", "/etc/passwd", "a\\b", "set//x", "./x", "c:/x", ""}) {
    SCOPED_TRACE(name);
    log::clear();
    EXPECT_FALSE(lib.clip(name));
    EXPECT_EQ(log::lines().size(), 1u);
    // The result was checked above; this repeat is here to show that a refusal is remembered and
    // adds no line.
    lib.clip(name);
    EXPECT_EQ(log::lines().size(), 1u);
  }
  // Refused for the parent step itself, even though the path would resolve to "b" inside the
  // folder.
  EXPECT_FALSE(isSafeAnimName("a/../b"));
  EXPECT_TRUE(isSafeAnimName("footballer/pass"));
}

TEST(AnimationClipFiles, ControllersLoadFromTheirFolder) {
  AnimationLibrary lib(kFixtures);
  auto c = lib.controller("keeper");
  ASSERT_TRUE(c);
  ASSERT_EQ(c->layers.size(), 1u);
  const AnimatorLayer& base = c->layers[0];
  // The default state is stored as a signed index into the layer's states, hence the cast.
  EXPECT_EQ(base.states[static_cast<size_t>(base.defaultState)].name, "idle");
  EXPECT_EQ(c->params[static_cast<size_t>(c->findParam("newJump"))].type, AnimatorParamType::Trigger);
  EXPECT_EQ(base.transitions[2].from, -1);  // "any"
  EXPECT_EQ(base.transitions[1].exitTime, 1.0f);
  EXPECT_TRUE(lib.controller("kicker"));  // the single-layer shorthand
}

TEST(AnimationClipFiles, ABadControllerIsRejectedWithItsPlace) {
  struct Case {
    const char* text;
    const char* place;
    const char* reason;
  };
  // Saved as c.json, this set makes "c/idle" a usable clip. The first case can then fail on its
  // transition alone, while "c/run" fails because the set has no such clip.
  const char* clipSet = R"({"clips": {"idle": {"length": 1, "wrapMode": "loop"}}})";
  // Conditions depend on the parameter's type: an int without "equals" is refused here, and so is
  // a float with it. The transition from "a" to itself has neither a condition nor an exit time,
  // so nothing would stop it from being taken again each frame.
  const Case cases[] = {
      {R"({"states": [{"name": "a", "clip": "c/idle"}], "transitions": [{"from": "a", "to": "b", "exitTime": 1}]})",
       "/transitions/0/to", "no state \"b\""},
      {R"({"states": [{"name": "a", "clip": "c/run"}]})", "/states/0/clip", "no usable clip"},
      {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a", "conditions": [{"param": "x"}]}]})",
       "/transitions/0/conditions/0/param", "no parameter \"x\""},
      {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "a"}],
           "transitions": [{"from": "any", "to": "a", "conditions": [{"param": "n"}]}]})",
       "/transitions/0/conditions/0", "needs \"equals\""},
      {R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "a"}],
           "transitions": [{"from": "any", "to": "a", "conditions": [{"param": "f", "equals": 1}]}]})",
       "/transitions/0/conditions/0/equals", "\"greater\" or \"less\""},
      {R"({"parameters": [{"name": "p", "type": "colour"}], "states": [{"name": "a"}]})", "/parameters/0/type",
       "\"trigger\""},
      {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a"}]})", "/transitions/0", "every frame"},
      {R"({"layers": [{"states": [{"name": "a"}], "defaultState": "b"}]})", "/layers/0/defaultState", "no state \"b\""},
      {R"({"states": []})", "/states", "at least one state"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScratchFolder dir;
    dir.write("c.json", clipSet);
    dir.write("controllers/bad.json", c.text);
    AnimationLibrary lib(dir.path());
    log::clear();
    EXPECT_FALSE(lib.controller("bad"));
    // One line in all, so a state with a missing clip must not log the clip separately beside the
    // controller's error.
    ASSERT_EQ(log::lines().size(), 1u);
    const std::string& line = log::lines().front().text;
    EXPECT_NE(line.find("controllers/bad.json"), std::string::npos) << line;
    EXPECT_NE(line.find(c.place), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
  }
}

}  // namespace
