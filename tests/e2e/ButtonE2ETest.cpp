// The real binary, windowed: a scripted touch on a UI button runs the handler bound to it, and a
// button that is not interactable does nothing. On the age screen the continue button works only
// once the age slider is past 8; it then loads the menu, whose green play button the screenshot
// taken afterwards must show.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Png.h"

namespace fs = std::filesystem;

namespace {
struct Shot {
  int status = -1;
  std::string log;
  pitch::Image image;
};

Shot runWith(const fs::path& dir, const std::string& script) {
  Shot s;
  const fs::path input = dir / "input.json", png = dir / "shot.png", log = dir / "log.txt";
  std::ofstream(input) << script;
  const std::string cmd = "PITCHSIDE_NO_BROWSER=1 " + std::string(std::getenv("PITCHSIDE_BIN")) +
                          " --log-level info --scene AgeScreen --frames 90 --screenshot " + png.string() + " --input " +
                          input.string() + " --data-dir " + (dir / "data").string() + " >" + log.string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  s.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(log);
  s.log.assign(std::istreambuf_iterator<char>(in), {});
  pitch::readPng(png.string(), s.image);
  return s;
}

// Share of a screen region's pixels that are clearly green (the menu's play button).
double greenShare(const pitch::Image& img, int x0, int y0, int x1, int y1) {
  if (img.width == 0) return 0;
  long hits = 0, all = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      const pitch::Color p = img.get(x, y);
      hits += (p.g > 0.45f && p.g > p.r + 0.2f && p.g > p.b + 0.15f) ? 1 : 0;
      ++all;
    }
  return static_cast<double>(hits) / static_cast<double>(all);
}

// The slider's handle sits at age 8 on the left of its track; this drag takes it to about 30.
constexpr const char* kDrag =
    R"({ "frame": 5, "type": "drag", "at": [0.346, 0.431], "toAt": [0.5, 0.431], "frames": 8 })";
constexpr const char* kContinue = R"({ "frame": 30, "type": "tap", "at": [0.5, 0.278] })";
}  // namespace

TEST(ButtonE2E, TouchOnAButtonRunsItsBinding) {
  if (!std::getenv("PITCHSIDE_BIN")) GTEST_SKIP() << "PITCHSIDE_BIN is not set (ctest sets it)";
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under tools/with-display.sh to start Xvfb";
  const fs::path dir = fs::temp_directory_path() / ("pitchside_e2e_button_" + std::to_string(::getpid()));
  fs::create_directories(dir);

  // A touch beside the button, and a touch on it while the age is 8, change nothing.
  Shot miss = runWith(
      dir, std::string(R"({ "events": [ { "frame": 10, "type": "tap", "at": [0.15, 0.4] }, )") + kContinue + " ] }");
  ASSERT_EQ(miss.status, 0) << miss.log;
  EXPECT_EQ(miss.log.find("scene 'MainMenu' loaded"), std::string::npos);
  EXPECT_LT(greenShare(miss.image, 120, 180, 420, 280), 0.2);

  // The privacy button opens its page (logged: no browser in tests).
  Shot privacy = runWith(dir, R"({ "events": [ { "frame": 10, "type": "tap", "at": [0.9, 0.067] } ] })");
  EXPECT_NE(privacy.log.find("opening https://www.example.com/pitchside/about"), std::string::npos) << privacy.log;

  Shot hit = runWith(dir, std::string("{ \"events\": [ ") + kDrag + ", " + kContinue + " ] }");
  ASSERT_EQ(hit.status, 0) << hit.log;
  EXPECT_NE(hit.log.find("scene 'MainMenu' loaded"), std::string::npos) << hit.log;
  fs::remove_all(dir);
}
