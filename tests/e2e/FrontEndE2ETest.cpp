// The real binary, windowed, driven by touches alone from the first screen to a match and back:
// the age screen, the menu, the football mode screen, team selection, the kick-off, a pause and
// the way home, where the menu must show again. Every touch lands where a finger would press,
// at a fixed time of the run's own clock, so the run does not depend on how fast frames draw.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Png.h"

namespace fs = std::filesystem;

namespace {

struct Touch {
  double time;
  float x, y;  // fractions of the window, from the bottom left
  const char* what;
};

// Where each control sits, as fractions of the screen (the layouts scale with it).
const Touch kJourney[] = {
    {1.6, 0.500f, 0.278f, "age screen: continue (after the drag below)"},
    {6.0, 0.500f, 0.264f, "menu: got it (the instructions, once the loading overlay has gone)"},
    {6.8, 0.211f, 0.681f, "menu: play"},
    {7.6, 0.172f, 0.472f, "games: football"},
    {8.4, 0.500f, 0.306f, "football: I confirm"},
    {9.2, 0.359f, 0.472f, "football: friendly"},
    {10.6, 0.844f, 0.122f, "team selection: play"},
    {13.5, 0.809f, 0.130f, "match: pass (kick-off)"},
    {16.0, 0.963f, 0.942f, "match: pause"},
    {18.5, 0.500f, 0.381f, "pause menu: home"},
};

std::string script() {
  std::string s =
      R"({ "events": [ { "time": 0.6, "type": "drag", "at": [0.346, 0.431], "toAt": [0.5, 0.431], "frames": 8 })";
  for (const Touch& t : kJourney)
    s += ", { \"time\": " + std::to_string(t.time) + ", \"type\": \"tap\", \"at\": [" + std::to_string(t.x) + ", " +
         std::to_string(t.y) + "], \"frames\": 2 }";
  return s + " ] }";
}

// Share of a region's pixels that are clearly green (the menu's play button).
double greenShare(const pitch::Image& img, int x0, int y0, int x1, int y1) {
  long hits = 0, all = 0;
  for (int y = y0; y < y1 && y < img.height; y += 2)
    for (int x = x0; x < x1 && x < img.width; x += 2) {
      const pitch::Color p = img.get(x, y);
      hits += (p.g > 0.45f && p.g > p.r + 0.2f && p.g > p.b + 0.15f) ? 1 : 0;
      ++all;
    }
  return all ? static_cast<double>(hits) / static_cast<double>(all) : 0;
}

}  // namespace

TEST(FrontEndE2E, ByTouchesFromTheAgeScreenToAKickedOffMatchAndHomeAgain) {
  const char* bin = std::getenv("PITCHSIDE_BIN");
  if (!bin) GTEST_SKIP() << "PITCHSIDE_BIN is not set (ctest sets it)";
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under tools/with-display.sh to start Xvfb";
  const fs::path dir = fs::temp_directory_path() / ("pitchside_e2e_journey_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "input.json") << script();
  // Frames enough for the whole timeline at the window's 60 frames per second, and some to spare.
  const std::string cmd = "PITCHSIDE_NO_BROWSER=1 " + std::string(bin) +
                          " --log-level info --size 960x540 --frames 1700 --screenshot " + (dir / "end.png").string() +
                          " --input " + (dir / "input.json").string() + " --data-dir " + (dir / "data").string() +
                          " --seed 5 >" + (dir / "log.txt").string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  std::ifstream in(dir / "log.txt");
  const std::string log((std::istreambuf_iterator<char>(in)), {});
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

  // The scenes came in this order; the way back to the menu from the match is the pause menu's.
  size_t at = 0;
  for (const char* line : {"scene 'AgeScreen' loaded", "scene 'MainMenu' loaded", "scene 'TeamSelection' loaded",
                           "scene 'matchstart' loaded", "scene 'MainMenu' loaded"}) {
    const size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing, in order: " << line << "\n" << log;
    at = found + 1;
  }
  pitch::Image shot;
  ASSERT_TRUE(pitch::readPng((dir / "end.png").string(), shot));
  // The menu again: its play button, green, on the left (the window is 960 x 540).
  EXPECT_GT(greenShare(shot, 75, 135, 330, 210), 0.5);
  fs::remove_all(dir);
}
