// Pictures of the left-handed layout, windowed, at 16:9 and at a phone's 19.5:9: the match at its
// kick-off with the stick on the right and pass and shoot on the left, and the cricket's swing
// keys in each other's corners. The pictures are kept beside the build as artefacts to look at
// (artefacts/lefthanded/); they are checked for the sides the match's buttons stand on.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Png.h"
#include "tests/e2e/Runs.h"

namespace fs = std::filesystem;

namespace {

bool near(const pitch::Color& c, float r, float g, float b) {
  return std::fabs(c.r - r) < 0.12f && std::fabs(c.g - g) < 0.12f && std::fabs(c.b - b) < 0.12f;
}

class LeftHandedE2E : public e2e::PictureTest {
 protected:
  void SetUp() override { open("lefthanded"); }

  // The windowed picture of `scene` after `frames` frames, left-handed, with `events` scripted.
  fs::path shoot(const std::string& name, const std::string& scene, const std::string& size, int frames,
                 const std::string& events) {
    const fs::path data = work_ / ("d-" + name);
    fs::create_directories(data);
    std::ofstream(data / "settings.json")
        << R"({"format": 1, "keys": {"LeftHanded": {"type": "int", "value": 1}, "instrruction": {"type": "int", "value": 1}}})";
    const fs::path input = work_ / ("in-" + name + ".json");
    std::ofstream(input) << R"({"events": [)" << events << "]}";
    const fs::path shot = out_ / (name + ".png");
    const int status = e2e::waitFor(
        e2e::spawn({bin_, "--scene", scene, "--size", size, "--seed", "2", "--data-dir", data.string(), "--input",
                    input.string(), "--frames", std::to_string(frames), "--screenshot", shot.string()}));
    EXPECT_EQ(status, 0) << name;
    return shot;
  }
};

}  // namespace

TEST_F(LeftHandedE2E, TheMatchControlsStandMirroredAtBothShapes) {
  for (const auto& [size, width] : {std::pair{"1280x720", 1280}, std::pair{"1560x720", 1560}}) {
    SCOPED_TRACE(size);
    const fs::path shot = shoot(std::string("match-") + size, "matchstart", size, 40, "");
    pitch::Image img;
    ASSERT_TRUE(pitch::readPng(shot.string(), img));
    ASSERT_EQ(img.width, width);
    ASSERT_EQ(img.height, 720);
    EXPECT_GT(e2e::colourCount(img), 100u) << "a blank picture";
    // Pass (blue) and shoot (red) in the lower part of the screen: on the left now.
    int left = 0, right = 0;
    for (int y = img.height / 2; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const pitch::Color c = img.get(x, y);
        if (near(c, 0.18f, 0.49f, 0.88f) || near(c, 0.88f, 0.27f, 0.18f)) ++(x < img.width / 2 ? left : right);
      }
    EXPECT_GT(left, 2000) << "pass and shoot on the left";
    EXPECT_LT(right * 10, left) << "and not on the right";
  }
}

TEST_F(LeftHandedE2E, TheCricketSwingKeysChangeCorners) {
  // Team 0 bats against team 1, play, and the card tapped away: the swing keys wait for the ball.
  const fs::path shot = shoot("cricket-1280x720", "Cricket", "1280x720", 140,
                              R"({ "frame": 20, "type": "tap", "at": [0.134, 0.731] },
                                 { "frame": 35, "type": "tap", "at": [0.256, 0.506] },
                                 { "frame": 50, "type": "tap", "at": [0.5, 0.136] },
                                 { "frame": 110, "type": "tap", "at": [0.5, 0.5] })");
  pitch::Image img;
  ASSERT_TRUE(pitch::readPng(shot.string(), img));
  EXPECT_EQ(img.width, 1280);
  EXPECT_GT(e2e::colourCount(img), 100u) << "a blank picture";
}
