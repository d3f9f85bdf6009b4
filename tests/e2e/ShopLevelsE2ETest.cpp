// The real binary, by touches alone: coins buy a ball in the menu's shop and put it in use, and
// the next match is played with it; passing level 1 of the level game with swipes opens level 2,
// which the menu still knows after the game is started again. Each run is a new process on the
// same data directory, so what carries over is only what the game stored.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Png.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class Journey {
 public:
  explicit Journey(const std::string& name)
      : dir_(fs::temp_directory_path() / ("pitchside_e2e_" + name + "_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  ~Journey() { fs::remove_all(dir_); }

  // A store as the game writes it, so a run starts as if earlier runs had left it so.
  void store(const json& keys) {
    std::ofstream(dir_ / "data" / "settings.json") << json{{"format", 1}, {"keys", keys}};
  }
  json stored() const {
    std::ifstream in(dir_ / "data" / "settings.json");
    const json j = json::parse(in, nullptr, false);
    return j.is_object() && j.contains("keys") ? j["keys"] : json::object();
  }
  int storedInt(const std::string& key) const {
    const json keys = stored();
    return keys.contains(key) ? keys[key]["value"].get<int>() : -1;
  }

  // Runs the binary with `args` and the touches in `events`; the log it wrote.
  std::string run(const std::string& args, const json& events = json::array(), const std::string& data = "data") {
    std::ofstream(dir_ / "input.json") << json{{"events", events}};
    const std::string cmd = "PITCHSIDE_NO_BROWSER=1 " + std::string(std::getenv("PITCHSIDE_BIN")) + " " + args +
                            " --input " + (dir_ / "input.json").string() + " --data-dir " + (dir_ / data).string() +
                            " >" + (dir_ / "log.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(dir_ / "log.txt");
    std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    return log;
  }
  std::string path(const std::string& file) const { return (dir_ / file).string(); }

 private:
  fs::path dir_;
};

json tap(double time, double x, double y) { return {{"time", time}, {"type", "tap"}, {"at", {x, y}}, {"frames", 2}}; }

// Where the menu's controls sit on a 1280 x 720 screen, as fractions from the bottom left.
constexpr double kShopButton[] = {0.389, 0.1};
constexpr double kLevelsButton[] = {0.725, 0.1};
constexpr double kNightBall[] = {0.871, 0.27};  // its buy button, and under it its use button
constexpr double kPlayLevel[] = {0.758, 0.528};
constexpr double kLevelTwo[] = {0.242, 0.542};

// Pixels of the ball at the kick-off spot (1280 x 720, seed 1) that are dark.
int darkBallPixels(const std::string& png) {
  pitch::Image shot;
  if (!pitch::readPng(png, shot)) return -1;
  int dark = 0;
  for (int y = 348; y < 363; ++y)
    for (int x = 636; x < 651; ++x) {
      const pitch::Color c = shot.get(x, y);
      dark += c.r + c.g + c.b < 0.8f ? 1 : 0;
    }
  return dark;
}

bool ready() { return std::getenv("PITCHSIDE_BIN") && std::getenv("DISPLAY"); }

}  // namespace

TEST(ShopE2E, ABallBoughtWithCoinsAndPutInUseIsTheNextMatchsBall) {
  if (!ready()) GTEST_SKIP() << "needs PITCHSIDE_BIN (ctest sets it) and a DISPLAY (tools/with-display.sh)";
  Journey j("shop");
  j.store({{"instrruction", {{"type", "int"}, {"value", 1}}}, {"TotalCOins", {{"type", "int"}, {"value", 500}}}});
  // The shop once the loading overlay has gone, the night ball's buy button, then its use button.
  const std::string log = j.run("--headless --scene MainMenu --seconds 7",
                                {tap(3.6, kShopButton[0], kShopButton[1]), tap(4.6, kNightBall[0], kNightBall[1]),
                                 tap(5.6, kNightBall[0], kNightBall[1])});
  EXPECT_NE(log.find("bought Ball_Night for 500 coins"), std::string::npos) << log;
  EXPECT_EQ(j.storedInt("Ball_Night"), 1);
  EXPECT_EQ(j.storedInt("TotalCOins"), 0);
  EXPECT_EQ(j.stored().value("BallInUse", json::object()).value("value", ""), "ball:#f4f4f4:#1b1b2f");

  // A new start of the game, straight into a match: its ball is the dark night ball, where a
  // match on a fresh store has the white classic one.
  j.run("--scene matchstart --frames 60 --screenshot " + j.path("night.png"));
  j.run("--scene matchstart --frames 60 --screenshot " + j.path("classic.png"), json::array(), "fresh");
  const int night = darkBallPixels(j.path("night.png")), classic = darkBallPixels(j.path("classic.png"));
  EXPECT_GT(night, 50);
  EXPECT_GT(night, 3 * classic) << "night " << night << ", classic " << classic;
}

TEST(LevelGameE2E, PassingLevelOneBySwipesOpensLevelTwoAfterARestart) {
  if (!ready()) GTEST_SKIP() << "needs PITCHSIDE_BIN (ctest sets it) and a DISPLAY (tools/with-display.sh)";
  Journey j("levels");
  j.store({{"instrruction", {{"type", "int"}, {"value", 1}}}});
  // Levels, play level 1 (the game loads 4 s later), then swipes up from the ball at the top
  // corners, one every 2.6 s, which the kicker takes whenever it stands ready.
  json events = {tap(3.6, kLevelsButton[0], kLevelsButton[1]), tap(4.4, kPlayLevel[0], kPlayLevel[1])};
  for (int k = 0; k < 22; ++k)
    events.push_back({{"time", 9.9 + 2.6 * k},
                      {"type", "drag"},
                      {"pos", {593, 127}},
                      {"to", k % 2 == 0 ? json{739, 308} : json{520, 308}},
                      {"frames", 6}});
  const std::string log = j.run("--headless --scene MainMenu --seconds 70", events);
  ASSERT_NE(log.find("scene 'GamePlay' loaded"), std::string::npos) << log;
  ASSERT_NE(log.find("level 1 passed"), std::string::npos) << log;
  EXPECT_EQ(j.storedInt("UnlockLevel2"), 1);
  EXPECT_EQ(j.storedInt("UnlockLevel3"), 0);
  EXPECT_EQ(j.storedInt("TotalCOins"), 100);

  // The game again: level 2 can be chosen (choosing a locked one would leave level 1 current).
  j.run("--headless --scene MainMenu --seconds 6",
        {tap(3.6, kLevelsButton[0], kLevelsButton[1]), tap(4.4, kLevelTwo[0], kLevelTwo[1])});
  EXPECT_EQ(j.storedInt("UnlockLevel2"), 1);
  EXPECT_EQ(j.storedInt("CurrentLevel"), 2);
}
