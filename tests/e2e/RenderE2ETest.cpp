// The real binary, windowed, on the "RenderTest" scene: it must come up, draw the scene and write
// a screenshot that shows the pitch, the figures in their kits, the text and the sprite.
//
// The scene comes from the game's own assets when they hold it, else from the copy beside this
// file, so the test runs before and after the content lands.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Png.h"

// Each test calls run, which starts the binary as a child process, waits for it and returns an
// Outcome with the exit code and the screenshot's path. The test first checks the code, then
// decodes the PNG and judges it by its size and by the colour counts that tally makes in one pass.
// The fixture gives the process a scratch folder for the screenshot and the game's data, and
// removes it afterwards. The environment declared here is copied into the child with only the
// assets folder replaced.
extern char** environ;

namespace fs = std::filesystem;
using namespace pitch;

namespace {

struct Outcome {
  int status = -1;
  fs::path shot;
  std::string errors;  // what the run wrote to its standard error
};

class RenderE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = std::getenv("PITCHSIDE_BIN") ? std::getenv("PITCHSIDE_BIN") : "";
    if (bin_.empty()) GTEST_SKIP() << "PITCHSIDE_BIN is not set (ctest sets it to the pitchside binary)";
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under tools/with-display.sh to start Xvfb";
    dir_ = fs::temp_directory_path() / ("pitchside_e2e_render_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // A skipped SetUp still reaches TearDown, with dir_ empty when the skip came before it was
    // set.
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // The assets folder that has the scene: the game's, or the fixture beside this test.
  static std::string assetsWithScene() {
    const fs::path game = PITCHSIDE_ASSETS;
    if (fs::exists(game / "scenes" / "RenderTest.json")) return game.string();
    return (fs::path(__FILE__).parent_path() / "assets").string();
  }

  Outcome run(std::vector<std::string> extra) {
    Outcome r;
    r.shot = dir_ / "shot.png";
    std::vector<std::string> args = {
        bin_, "--scene", "RenderTest", "--screenshot", r.shot.string(), "--data-dir", (dir_ / "data").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"PITCHSIDE_ASSETS=" + assetsWithScene()};
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("PITCHSIDE_ASSETS=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const fs::path errors = dir_ / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, bin_.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return r;
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors);
    r.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
  }

  std::string bin_;
  fs::path dir_;
};

struct Tally {
  int sky = 0, grass = 0, red = 0, blue = 0, yellow = 0, white = 0, total = 0;
  size_t distinct = 0;
};

// The colour classes are separate tests, not a partition: a pixel may count in none of them or in
// more than one.
Tally tally(const Image& img) {
  Tally t;
  std::vector<bool> seen(1 << 15);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Color c = img.get(x, y);
      ++t.total;
      // Five bits per channel make a 15-bit key, for channels from 0 to 1. White gives 31744 + 992
      // + 31 = 32767, the last index of seen.
      const uint32_t key = (static_cast<uint32_t>(c.r * 31) << 10) | (static_cast<uint32_t>(c.g * 31) << 5) |
                           static_cast<uint32_t>(c.b * 31);
      if (!seen[key]) {
        seen[key] = true;
        ++t.distinct;
      }
      if (c.b > 0.7f && c.g > 0.55f && c.r < 0.6f) ++t.sky;
      if (c.g > 0.45f && c.g > c.r + 0.15f && c.g > c.b + 0.2f) ++t.grass;
      if (c.r > 0.6f && c.g < 0.3f && c.b < 0.3f) ++t.red;
      if (c.b > 0.45f && c.r < 0.3f && c.g < 0.45f) ++t.blue;
      if (c.r > 0.8f && c.g > 0.7f && c.b < 0.45f) ++t.yellow;
      if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++t.white;
    }
  return t;
}

}  // namespace

TEST_F(RenderE2E, WindowedRunDrawsTheSceneAndWritesAScreenshot) {
  const Outcome r = run({"--frames", "20"});
  ASSERT_EQ(r.status, 0);
  Image img;
  ASSERT_TRUE(readPng(r.shot.string(), img)) << r.shot;
  EXPECT_EQ(img.width, 1280);
  EXPECT_EQ(img.height, 720);
  const Tally t = tally(img);
  EXPECT_GT(t.distinct, 200u) << "not blank, not one colour";
  // Of 1280 x 720 = 921600 pixels, more than 307200 must be grass, and below more than 18432 must
  // be sky.
  EXPECT_GT(t.grass, t.total / 3) << "the pitch fills the lower part of the view";
  EXPECT_GT(t.sky, t.total / 50) << "the camera's clear colour above the stand";
  EXPECT_GT(t.red, 150) << "the red kit and the flag's red";
  EXPECT_GT(t.blue, 150) << "the blue kit and the flag's blue";
  EXPECT_GT(t.yellow, 300) << "the keeper's shirt and the title text";
  EXPECT_GT(t.white, 300) << "pitch markings, the ball, the flag's white";
}

TEST_F(RenderE2E, WindowSizeComesFromTheCommandLine) {
  const Outcome r = run({"--frames", "2", "--size", "800x600"});
  ASSERT_EQ(r.status, 0);
  Image img;
  ASSERT_TRUE(readPng(r.shot.string(), img));
  EXPECT_EQ(img.width, 800);
  EXPECT_EQ(img.height, 600);
  EXPECT_GT(tally(img).distinct, 100u);
}

// The largest window the command line allows: drawn and written as asked where the GL context
// can draw it, and otherwise refused at the start saying what stands in the way, never a
// screenshot that "cannot be written".
TEST_F(RenderE2E, AWindowLargerThanTheContextDrawsIsRefusedSayingSo) {
  const Outcome r = run({"--frames", "1", "--size", "16384x16384"});
  EXPECT_EQ(r.errors.find("cannot write the screenshot"), std::string::npos) << r.errors;
  if (r.status == 0) {
    Image img;
    ASSERT_TRUE(readPng(r.shot.string(), img));
    EXPECT_EQ(img.width, 16384);
  } else {
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("cannot draw a window of 16384x16384: "), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("try a smaller --size"), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(r.shot));
  }
}

// A screenshot is written as the report is: never through a link planted at its name.
TEST_F(RenderE2E, AScreenshotIsNeverWrittenThroughALink) {
  const fs::path precious = dir_ / "precious.txt";
  std::ofstream(precious) << "precious";
  fs::create_symlink(precious, dir_ / "shot.png");
  const Outcome r = run({"--frames", "1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find("cannot write the screenshot " + r.shot.string() + ": it is not a regular file"),
            std::string::npos)
      << r.errors;
  std::ifstream in(precious);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
}
