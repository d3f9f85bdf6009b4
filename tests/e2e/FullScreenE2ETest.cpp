// F11 on the real binary in its window, under the virtual display: full screen and back leaves
// the match drawn exactly as without the switch, and while in full screen the game draws for the
// size the window really has (the virtual display runs no window manager, so the window keeps
// its own size: the scoreboard and the pause button stay in the picture).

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

class FullScreenE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = std::getenv("PITCHSIDE_BIN") ? std::getenv("PITCHSIDE_BIN") : "";
    if (bin_.empty()) GTEST_SKIP() << "PITCHSIDE_BIN is not set (ctest sets it to the pitchside binary)";
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under tools/with-display.sh to start Xvfb";
    dir_ = fs::temp_directory_path() / ("pitchside_e2e_fullscreen_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // The match at 960 x 540 for 60 frames with F11 pressed at the frames given; its last frame.
  Image shot(const std::string& name, const std::vector<int>& f11At) {
    const fs::path script = dir_ / (name + ".json");
    std::ofstream(script) << [&] {
      std::string events;
      for (int f : f11At)
        events += (events.empty() ? "" : ",") + std::string(R"({"frame": )") + std::to_string(f) +
                  R"(, "type": "press", "key": "f11"})";
      return "{\"events\": [" + events + "]}";
    }();
    const fs::path png = dir_ / (name + ".png");
    std::vector<std::string> args = {bin_,
                                     "--scene",
                                     "matchstart",
                                     "--size",
                                     "960x540",
                                     "--frames",
                                     "60",
                                     "--screenshot",
                                     png.string(),
                                     "--input",
                                     script.string(),
                                     "--data-dir",
                                     (dir_ / name).string(),
                                     "--seed",
                                     "4"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Image img;
    if (posix_spawn(&pid, bin_.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return img;
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
    EXPECT_TRUE(readPng(png.string(), img)) << name;
    return img;
  }

  std::string bin_;
  fs::path dir_;
};

// Share of the pixels that differ by more than a shade.
double differing(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) return 1;
  long n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const Color p = a.get(x, y), q = b.get(x, y);
      n += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.06f;
    }
  return static_cast<double>(n) / (static_cast<double>(a.width) * a.height);
}

// The pause button's blue in the picture's top-right corner.
bool pauseButtonShows(const Image& img) {
  int blue = 0;
  for (int y = 0; y < img.height / 8; ++y)
    for (int x = img.width - img.width / 10; x < img.width; ++x) {
      const Color c = img.get(x, y);
      blue += c.b > 0.7f && c.r < 0.45f && c.g > 0.35f;
    }
  return blue > 40;
}

}  // namespace

TEST_F(FullScreenE2E, F11AndBackLeavesTheLayoutAsItWas) {
  const Image plain = shot("plain", {});
  const Image there = shot("there", {10});
  const Image back = shot("back", {10, 30});
  ASSERT_EQ(plain.width, 960);
  ASSERT_EQ(plain.height, 540);
  EXPECT_TRUE(pauseButtonShows(plain));

  // In full screen, or refused it: the picture is the window's, laid out for it.
  EXPECT_TRUE((there.width == 960 && there.height == 540) || there.width > 960) << there.width << "x" << there.height;
  EXPECT_TRUE(pauseButtonShows(there)) << "the pause button left the picture";

  EXPECT_EQ(back.width, 960);
  EXPECT_EQ(back.height, 540);
  EXPECT_LT(differing(plain, back), 0.002) << "the match is not drawn as it was";
}
