// A game controller through SDL itself, windowed: a virtual joystick that the window's SDL counts
// as plugged in (--virtual-pad), given its layout as a player gives one (SDL_GAMECONTROLLERCONFIG),
// its raw buttons and axes in an order of their own, so that only what SDL's layout maps reaches
// the game. The match sees it exactly as a pad: plugged in while the match waits, the prompt
// names its button, A kicks off, the left stick steers, Start pauses and resumes, pulled out it
// pauses the match, and plugged in again A resumes it from the pause menu. A joystick with no
// layout is named in the log and moves nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/Runs.h"

namespace fs = std::filesystem;

namespace {

// The virtual pad's SDL GUID without its name's checksum (engine/platform/Window.h), with A on
// raw button 3, B on 2, X on 1, Y on 0, Start on 5 and the left stick on raw axes 2 and 3: none
// where SDL's own numbering would put it.
const char* kLayout =
    "ff000000091200005350000000007600,Pitchside test pad,a:b3,b:b2,x:b1,y:b0,start:b5,leftx:a2,lefty:a3,"
    "dpup:b11,dpdown:b12,";

const char* kState = "InGame:CoreGame.state";
const char* kPaused = "Canvas/HUD/PauseButton:PauseResumeHUD.bPaused";
const char* kSteer = "Ball:Ball.fHorizontal";
const char* kPrompt = "Canvas/KickOff/Prompt/Label:Text.text";

class PadE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = std::getenv("PITCHSIDE_BIN") ? std::getenv("PITCHSIDE_BIN") : "";
    if (bin_.empty()) GTEST_SKIP() << "PITCHSIDE_BIN is not set (ctest sets it to the pitchside binary)";
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under tools/with-display.sh to start Xvfb";
    dir_ = fs::temp_directory_path() / ("pitchside_e2e_pad_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // The report of a windowed match of `frames` frames with the virtual pad and `events`, SDL
  // given `layout` (none when empty).
  nlohmann::json play(const std::string& events, int frames, const std::string& layout) {
    std::ofstream(dir_ / "input.json") << R"({"events": [)" << events << "]}";
    std::vector<std::string> args = {bin_, "--scene", "matchstart", "--seed", "2", "--virtual-pad", "--frames",
                                     std::to_string(frames), "--data-dir", (dir_ / "data").string(), "--input",
                                     (dir_ / "input.json").string(), "--report", (dir_ / "report.json").string(),
                                     // A recording: frames as fast as they come, the last one drawn.
                                     "--screenshot", (dir_ / "last.png").string()};
    for (const char* t : {kState, kPaused, kSteer, kPrompt}) args.insert(args.end(), {"--trace", t});
    const int status =
        e2e::waitFor(e2e::spawn(args, {{"SDL_GAMECONTROLLERCONFIG", layout}, {"SDL_GAMECONTROLLERCONFIG_FILE", ""}}));
    EXPECT_EQ(status, 0);
    nlohmann::json report;
    std::ifstream in(dir_ / "report.json");
    if (in) in >> report;
    return report;
  }

  std::string bin_;
  fs::path dir_;
};

// A traced field's value at a frame: the last change seen at or before it.
nlohmann::json at(const nlohmann::json& report, const char* trace, int frame) {
  nlohmann::json value;
  for (const auto& change : report["traces"][trace])
    if (change["frame"].get<int>() <= frame) value = change["value"];
  return value;
}

bool logged(const nlohmann::json& report, const std::string& text) {
  for (const auto& line : report["log"])
    if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST_F(PadE2E, TheMatchSeesAVirtualJoystickExactlyAsAPad) {
  const nlohmann::json r = play(R"(
      {"frame": 5, "type": "connect"},
      {"frame": 20, "type": "press", "button": 0, "frames": 3},
      {"frame": 40, "type": "press", "button": 3, "frames": 3},
      {"frame": 60, "type": "axis", "axis": 2, "value": 1},
      {"frame": 100, "type": "axis", "axis": 2, "value": 0},
      {"frame": 120, "type": "press", "button": 5, "frames": 3},
      {"frame": 140, "type": "press", "button": 5, "frames": 3},
      {"frame": 170, "type": "disconnect"},
      {"frame": 190, "type": "connect"},
      {"frame": 210, "type": "press", "button": 3, "frames": 3})",
                                240, kLayout);
  ASSERT_TRUE(r.contains("traces")) << "no report";
  EXPECT_TRUE(logged(r, "game controller plugged in: Pitchside test pad")) << "SDL's layout names the pad";

  // Y (raw 0, which SDL's own numbering calls A) does nothing, but the prompt now speaks of the pad.
  EXPECT_EQ(at(r, kPrompt, 35), "Press A to kick off");
  EXPECT_EQ(at(r, kState, 35), 0) << "the match still waits for its kick-off";
  EXPECT_EQ(at(r, kState, 50), 1) << "A kicks off";

  EXPECT_GT(at(r, kSteer, 90).get<float>(), 0.9f) << "the left stick pushed right steers right";
  EXPECT_EQ(at(r, kSteer, 115).get<float>(), 0) << "and let go, nothing steers";

  EXPECT_EQ(at(r, kPaused, 118), false);
  EXPECT_EQ(at(r, kPaused, 130), true) << "Start pauses";
  EXPECT_EQ(at(r, kPaused, 150), false) << "and resumes";
  EXPECT_EQ(at(r, kPaused, 180), true) << "pulled out, the pad pauses the match";
  EXPECT_TRUE(logged(r, "game controller pulled out"));
  EXPECT_EQ(at(r, kPaused, 205), true) << "plugging it in again leaves the menu open";
  EXPECT_EQ(at(r, kPaused, 225), false) << "A presses the pause menu's Resume";
}

TEST_F(PadE2E, AJoystickWithoutALayoutIsNamedAndMovesNothing) {
  std::string presses = R"({"frame": 5, "type": "connect"})";
  for (int b = 0; b < 8; ++b)
    presses += R"(, {"frame": )" + std::to_string(20 + 10 * b) + R"(, "type": "press", "button": )" +
               std::to_string(b) + R"(, "frames": 3})";
  const nlohmann::json r = play(presses, 110, "");
  ASSERT_TRUE(r.contains("traces")) << "no report";
  EXPECT_TRUE(logged(r, "joystick Pitchside virtual pad (ff00")) << "the joystick is named with its GUID";
  EXPECT_TRUE(logged(r, "has no controller mapping"));
  EXPECT_FALSE(logged(r, "game controller plugged in"));
  EXPECT_EQ(at(r, kState, 110), 0) << "no button reached the match";
  EXPECT_EQ(at(r, kPaused, 110), false);
}
