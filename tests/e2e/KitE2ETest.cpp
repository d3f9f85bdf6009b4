// The real binary, windowed: the main menu in the device's language, and a finger on the cricket
// scene's 3D swing keys, each read back through the run's report and its picture.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/Png.h"
#include "tests/e2e/Runs.h"

namespace fs = std::filesystem;
using namespace pitch;

namespace {

// Runs the binary with the environment it was given, the locale variables replaced by `lang`.
int runBinary(const std::vector<std::string>& args, const std::string& lang) {
  return e2e::waitFor(e2e::spawn(args, {{"LANG", lang}, {"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}}));
}

class KitE2E : public ::testing::Test {
 protected:
  fs::path dir;
  const char* bin = std::getenv("PITCHSIDE_BIN");

  void SetUp() override {
    if (!bin) GTEST_SKIP() << "PITCHSIDE_BIN is not set (ctest sets it to the pitchside binary)";
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under tools/with-display.sh to start Xvfb";
    dir = fs::temp_directory_path() / ("pitchside_e2e_kit_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  // A windowed recording of `frames` frames; its report, and its picture in `shot`.
  nlohmann::json record(const std::string& name, const std::string& scene, int frames, const std::string& lang,
                        const std::vector<std::string>& probes, Image& shot, const std::string& script = {}) {
    std::vector<std::string> args = {bin,
                                     "--scene",
                                     scene,
                                     "--size",
                                     "1280x720",
                                     "--frames",
                                     std::to_string(frames),
                                     "--screenshot",
                                     (dir / (name + ".png")).string(),
                                     "--report",
                                     (dir / (name + ".json")).string(),
                                     "--data-dir",
                                     (dir / (name + "-data")).string()};
    if (!script.empty()) {
      std::ofstream(dir / (name + "-input.json")) << script;
      args.insert(args.end(), {"--input", (dir / (name + "-input.json")).string()});
    }
    for (const std::string& p : probes) args.insert(args.end(), {"--probe", p});
    EXPECT_EQ(runBinary(args, lang), 0) << name;
    EXPECT_TRUE(readPng((dir / (name + ".png")).string(), shot)) << name;
    std::ifstream in(dir / (name + ".json"));
    nlohmann::json report;
    in >> report;
    return report;
  }
};

TEST_F(KitE2E, TheMainMenuSpeaksTheDevicesLanguage) {
  const std::vector<std::string> probes = {"Canvas/Home/Play/Label:Text.text", "Canvas/Home/Live/Label:Text.text",
                                           "Canvas/BottomBar/Shop/Label:Text.text",
                                           "Canvas/Instructions/Card/Title:Text.text"};
  struct Case {
    const char* lang;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"es_ES.UTF-8", {"JUGAR", "Resultados en directo", "Tienda", "Cómo se juega"}},
      {"en_GB.UTF-8", {"PLAY", "Live scores", "Shop", "How to play"}},
      {"C", {"PLAY", "Live scores", "Shop", "How to play"}},
  };
  std::vector<Image> shots;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    Image shot;
    const nlohmann::json report =
        record(c.lang[0] == 'C' ? "c" : std::string(c.lang, 2), "MainMenu", 400, c.lang, probes, shot);
    for (size_t i = 0; i < probes.size(); ++i) EXPECT_EQ(report["probes"][probes[i]], c.texts[i]) << probes[i];
    shots.push_back(std::move(shot));
  }
  // The picture changes with the language where the instructions card's title is drawn, and
  // only with it: two English runs draw the same frame.
  ASSERT_EQ(shots.size(), 3u);
  auto differing = [](const Image& x, const Image& y) {
    int n = 0;
    for (int yy = 140; yy < 210; ++yy)
      for (int xx = 400; xx < 880; ++xx) {
        const Color a = x.get(xx, yy), b = y.get(xx, yy);
        n += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.3f;
      }
    return n;
  };
  EXPECT_GT(differing(shots[0], shots[1]), 500) << "the Spanish title is drawn";
  EXPECT_EQ(differing(shots[1], shots[2]), 0);
}

TEST_F(KitE2E, AFingerOnTheCricketSwingKeySwingsAndOneSlidingOntoItDoesNot) {
  // Team 0 bats, team 1 bowls, play, the card tapped away; then a finger on the left key (the
  // keys stand 150 pixels in from the bottom corners, 100 up), pressed on it or slid onto it.
  const std::string menu = R"({ "frame": 20, "type": "tap", "at": [0.134, 0.731] },
      { "frame": 35, "type": "tap", "at": [0.256, 0.506] },
      { "frame": 50, "type": "tap", "at": [0.5, 0.136] },
      { "frame": 110, "type": "tap", "at": [0.5, 0.5] },)";
  struct Case {
    const char* name;
    const char* touch;
    bool swung;
  };
  const Case cases[] = {
      {"pressed", R"({ "frame": 150, "type": "down", "finger": 3, "pos": [150, 100] })", true},
      {"slid",
       R"({ "frame": 150, "type": "drag", "finger": 3, "pos": [640, 300], "to": [150, 100], "frames": 4, "hold": 20 })",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image shot;
    const std::string script = std::string(R"({ "events": [ )") + menu + c.touch + "] }";
    const nlohmann::json report =
        record(c.name, "Cricket", 160, "C",
               {"Cricket:GameManager1.swung", "SwingControls/SwingLeft:QuarnelUIButton.down"}, shot, script);
    EXPECT_EQ(report["probes"]["Cricket:GameManager1.swung"], c.swung);
    EXPECT_EQ(shot.width, 1280);
  }
}

}  // namespace
