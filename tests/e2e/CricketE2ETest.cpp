// The real binary, windowed, on the cricket scene: a scripted finger picks a team, presses play
// and taps the batting card away; the screenshot must show the ground, the figures in both
// sides' kits, the scoreboard and the swing buttons. By keys, the team picked and the team in
// focus must not look alike.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Png.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace pitch;

namespace {

int runBinary(const std::vector<std::string>& args) {
  std::vector<std::string> a = args;
  std::vector<char*> argv;
  for (std::string& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool closeTo(Color c, float r, float g, float b, float tolerance) {
  return std::fabs(c.r - r) < tolerance && std::fabs(c.g - g) < tolerance && std::fabs(c.b - b) < tolerance;
}

}  // namespace

TEST(CricketE2E, TheInningsShowsTheGroundTheFiguresAndTheScoreboard) {
  const char* bin = std::getenv("PITCHSIDE_BIN");
  if (!bin) GTEST_SKIP() << "PITCHSIDE_BIN is not set (ctest sets it to the pitchside binary)";
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under tools/with-display.sh to start Xvfb";
  const fs::path dir = fs::temp_directory_path() / ("pitchside_e2e_cricket_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Team 0 bats (first panel of the top row) against team 1 (second of the lower row), play, then
  // the card is tapped away; the shot comes while the swing controls wait for the delivery.
  const fs::path script = dir / "input.json";
  std::ofstream(script) << R"({ "events": [
      { "frame": 20, "type": "tap", "at": [0.134, 0.731] },
      { "frame": 35, "type": "tap", "at": [0.256, 0.506] },
      { "frame": 50, "type": "tap", "at": [0.5, 0.136] },
      { "frame": 110, "type": "tap", "at": [0.5, 0.5] } ] })";
  const fs::path shot = dir / "shot.png";
  const int status =
      runBinary({bin, "--scene", "Cricket", "--size", "1280x720", "--seed", "2", "--input", script.string(), "--frames",
                 "140", "--screenshot", shot.string(), "--data-dir", (dir / "data").string()});
  ASSERT_EQ(status, 0);
  Image img;
  ASSERT_TRUE(readPng(shot.string(), img));
  ASSERT_EQ(img.width, 1280);
  int grass = 0, scoreboard = 0, outline = 0, batting = 0, fielding = 0, buttons = 0, white = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Color c = img.get(x, y);
      if (y < 100 && c.b > c.r && c.b < 0.35f && c.r < 0.2f) ++scoreboard;
      if (c.g > 0.45f && c.g > c.r + 0.15f && c.g > c.b + 0.2f) ++grass;
      // Below the hoardings: the field and its figures, not the crowd.
      const bool field = y > 250;
      if (field && c.r < 0.16f && c.g < 0.16f && c.b < 0.16f) ++outline;
      // Northwind bats in blue (20, 60, 150); Harbour City bowls in red (200, 30, 40).
      if (field && closeTo(c, 0.08f, 0.235f, 0.59f, 0.13f)) ++batting;
      if (field && closeTo(c, 0.78f, 0.12f, 0.16f, 0.13f)) ++fielding;
      // The keys' gold face, lighter toward its top edge.
      if (c.r > 0.85f && c.g > 0.62f && c.g < 0.9f && c.b < 0.45f && c.r - c.b > 0.5f) ++buttons;
      if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
    }
  const int total = img.width * img.height;
  EXPECT_GT(scoreboard, 1280 * 100 / 2) << "the scoreboard across the top";
  EXPECT_GT(grass, total / 4) << "the outfield";
  EXPECT_GT(outline, 800) << "the figures' outlines";
  EXPECT_GT(batting, 150) << "the batters in the batting side's kit";
  EXPECT_GT(fielding, 250) << "the bowler and fielders in the fielding side's kit";
  EXPECT_GT(buttons, 20000) << "the two swing buttons";
  EXPECT_GT(white, 800) << "pads, the umpire, the scoreboard's figures";
  fs::remove_all(dir);
}

TEST(CricketE2E, ByKeysTheFocusedTeamIsRingedInWhiteAndTheChosenOneOutlinedInGold) {
  const char* bin = std::getenv("PITCHSIDE_BIN");
  if (!bin) GTEST_SKIP() << "PITCHSIDE_BIN is not set (ctest sets it to the pitchside binary)";
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under tools/with-display.sh to start Xvfb";
  const fs::path dir = fs::temp_directory_path() / ("pitchside_e2e_cricket_keys_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The focus starts on the first team of the batting row: Enter chooses it, the right arrow
  // moves on to the second.
  const fs::path script = dir / "input.json";
  std::ofstream(script) << R"({ "events": [
      { "frame": 3, "type": "device", "device": "keyboard" },
      { "frame": 10, "type": "press", "key": "return" },
      { "frame": 14, "type": "press", "key": "right" } ] })";
  const fs::path shot = dir / "shot.png";
  ASSERT_EQ(runBinary({bin, "--scene", "Cricket", "--size", "1280x720", "--input", script.string(), "--frames", "30",
                       "--screenshot", shot.string(), "--data-dir", (dir / "data").string()}),
            0);
  Image img;
  ASSERT_TRUE(readPng(shot.string(), img));
  auto gold = [](Color c) { return c.r > 0.85f && c.g > 0.55f && c.g < 0.85f && c.b < 0.3f; };
  auto white = [](Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; };
  // Down through each cell's top edge (the row's cells stand 156 pixels wide from x = 94, their
  // tops at y = 138): what frames it.
  struct Edge {
    int gold = 0, white = 0;
  };
  auto edgeAt = [&](int x) {
    Edge e;
    for (int y = 110; y < 140; ++y) {
      e.gold += gold(img.get(x, y));
      e.white += white(img.get(x, y));
    }
    return e;
  };
  const Edge chosen = edgeAt(94 + 78), focused = edgeAt(94 + 156 + 78);
  EXPECT_GT(chosen.gold, 2) << "the chosen team's outline";
  EXPECT_EQ(chosen.white, 0);
  EXPECT_GT(focused.white, 2) << "the focus ring";
  EXPECT_EQ(focused.gold, 0) << "the focus looks like a choice";
  fs::remove_all(dir);
}
