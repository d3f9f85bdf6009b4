// The real binary, windowed: a scripted touch on a UI button runs the handler bound to it. The
// first screen's "Continue" button loads the menu, so the screenshot taken afterwards must show
// the menu's blue instead of the first screen's green.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Png.h"

namespace fs = std::filesystem;

namespace {
struct Shot {
  int status = -1;
  pitch::Image image;
};

Shot runWith(const fs::path& dir, const std::string& script) {
  Shot s;
  const fs::path input = dir / "input.json", png = dir / "shot.png";
  std::ofstream(input) << script;
  const std::string cmd = std::string(std::getenv("PITCHSIDE_BIN")) + " --scene AgeScreen --frames 45 --screenshot " +
                          png.string() + " --input " + input.string() + " --data-dir " + (dir / "data").string() +
                          " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  s.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  pitch::readPng(png.string(), s.image);
  return s;
}

// Fraction of pixels close to a colour.
double share(const pitch::Image& img, pitch::Color c) {
  if (img.width == 0) return 0;
  long hits = 0;
  for (int y = 0; y < img.height; y += 4)
    for (int x = 0; x < img.width; x += 4) {
      const pitch::Color p = img.get(x, y);
      if (std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) < 0.08f) ++hits;
    }
  return static_cast<double>(hits) / ((img.width / 4) * (img.height / 4));
}
}  // namespace

TEST(ButtonE2E, TouchOnAButtonRunsItsBinding) {
  if (!std::getenv("PITCHSIDE_BIN")) GTEST_SKIP() << "PITCHSIDE_BIN is not set (ctest sets it)";
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under tools/with-display.sh to start Xvfb";
  const fs::path dir = fs::temp_directory_path() / ("pitchside_e2e_button_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const pitch::Color green{0x1b / 255.0f, 0x5e / 255.0f, 0x20 / 255.0f};
  const pitch::Color blue{0x0d / 255.0f, 0x47 / 255.0f, 0xa1 / 255.0f};

  // A touch beside the button changes nothing.
  Shot miss = runWith(dir, R"({ "events": [ { "frame": 10, "type": "tap", "at": [0.15, 0.4] } ] })");
  ASSERT_EQ(miss.status, 0);
  EXPECT_GT(share(miss.image, green), 0.5);
  EXPECT_LT(share(miss.image, blue), 0.01);

  Shot hit = runWith(dir, R"({ "events": [ { "frame": 10, "type": "tap", "at": [0.5, 0.4] } ] })");
  ASSERT_EQ(hit.status, 0);
  EXPECT_GT(share(hit.image, blue), 0.5);
  EXPECT_LT(share(hit.image, green), 0.01);
  fs::remove_all(dir);
}
