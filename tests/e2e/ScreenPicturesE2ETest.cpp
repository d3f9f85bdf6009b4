// Pictures of the screens around the match as a player meets them, at 16:9 and at a phone's
// 19.5:9: the full-time panel after a draw, a loss and the cup's final won, the cup's stage
// screen at every stage, the team profiles, the hall of fame and its world champions, the shop
// when the coins do not cover a ball, the walk-on and the anthems. Each screen is reached from
// a prepared store by the handlers its buttons call (scripted messages) or a touch; a match's
// result is found in headless runs of the autopilot laid out for the same screen (so it plays
// the same match), then the windowed binary writes the frame after the whistle. The pictures
// are kept beside the build as artefacts to look at (artefacts/screens/); they are checked to be
// real pictures of the right size, and for what a picture can show: the six stages differ, the
// shop's notice is up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Png.h"
#include "tests/e2e/Runs.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using e2e::spawn;
using e2e::waitFor;

json message(double time, const std::string& object, const std::string& handler, const std::string& arg = "") {
  json e = {{"time", time}, {"type", "message"}, {"object", object}, {"handler", handler}};
  if (!arg.empty()) e["arg"] = arg;
  return e;
}

// A screen to photograph: where the run starts, what the store holds, what is pressed.
struct Screen {
  std::string scene;
  json keys = json::object();
  json events = json::array();
  int frames = 0;
  // For a match's end: the result wanted of the autopilot (-1 lost, 0 drawn, 1 won), looked for
  // among seeds; the picture is taken this long after the whistle.
  std::optional<int> result;
};

json store(const json& extra) {
  json keys = {{"instrruction", {{"type", "int"}, {"value", 1}}},
               {"Local", {{"type", "string"}, {"value", "France"}}},
               {"Visit", {{"type", "string"}, {"value", "Brazil"}}}};
  for (auto it = extra.begin(); it != extra.end(); ++it) keys[it.key()] = it.value();
  return {{"format", 1}, {"keys", keys}};
}

json setting(const json& value) { return {{"type", value.is_string() ? "string" : "int"}, {"value", value}}; }

class ScreenPicturesE2E : public e2e::PictureTest {
 protected:
  void SetUp() override { open("screens"); }

  // A fresh data folder and input file for one run; the arguments they add.
  std::vector<std::string> prepare(const std::string& tag, const Screen& s) {
    const fs::path data = work_ / ("d-" + tag);
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << store(s.keys).dump();
    const fs::path input = work_ / ("in-" + tag + ".json");
    std::ofstream(input) << json{{"events", s.events}}.dump();
    return {"--scene", s.scene, "--data-dir", data.string(), "--input", input.string()};
  }

  // The seed and whistle frame of a headless autopilot match with the wanted result, or {-1, 0}.
  std::pair<int, int> findResult(const std::string& name, const Screen& s, const std::string& size) {
    for (int seed = 1; seed <= 24; ++seed) {
      const std::string tag = name + "-" + size + "-" + std::to_string(seed);
      const fs::path report = work_ / ("r-" + tag + ".json");
      std::vector<std::string> args = {bin_,
                                       "--headless",
                                       "--seconds",
                                       "90",
                                       "--seed",
                                       std::to_string(seed),
                                       "--autopilot",
                                       "--size",
                                       size,
                                       "--trace",
                                       "InGame:CoreGame.end",
                                       "--report",
                                       report.string()};
      for (std::string& a : prepare(tag, s)) args.push_back(a);
      if (waitFor(spawn(args)) != 0) continue;
      std::ifstream in(report);
      const json r = json::parse(in, nullptr, false);
      if (!r.is_object() || !r.contains("match")) continue;
      const int local = r["match"]["local"]["goals"], visit = r["match"]["visit"]["goals"];
      const int got = local > visit ? 1 : local < visit ? -1 : 0;
      for (const json& e : r["traces"]["InGame:CoreGame.end"])
        if (e["value"].get<bool>() && got == *s.result) return {seed, e["frame"].get<int>()};
    }
    return {-1, 0};
  }
};

// Pixels of a picture that are strongly red: the shop's notice.
int redPixels(const pitch::Image& img, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = img.width / 2 - 300; x < img.width / 2 + 300; ++x) {
      const pitch::Color c = img.get(x, y);
      n += c.r > 0.35f && c.g < 0.2f && c.b < 0.2f;
    }
  return n;
}

}  // namespace

TEST_F(ScreenPicturesE2E, EndPanelsStagesPagesShopWalkOnAndAnthemsAtBothShapes) {
  std::map<std::string, Screen> screens;
  for (int stage = 1; stage <= 6; ++stage) {
    Screen s{"Football_Match"};
    for (int k = 1; k < stage; ++k) s.events.push_back(message(0.3 + 0.05 * k, "Canvas/Stage/VisitShield", "MyDown"));
    s.frames = 90;
    screens["stage-" + std::to_string(stage)] = s;
  }
  screens["team-profiles"] = {"MainMenu", {}, {message(3.4, "Canvas", "Clubdetailsopen")}, 260};
  // The hall of fame's button, then its first page after the loading overlay.
  const json hallButton = {{"time", 3.4}, {"type", "tap"}, {"pos", {270, 183}}, {"frames", 2}};
  screens["hall-of-fame"] = {"MainMenu", {}, {hallButton}, 260};
  screens["world-champions"] = {"MainMenu", {}, {hallButton, message(4.0, "Canvas", "Winner1")}, 480};
  screens["shop-too-few-coins"] = {
      "MainMenu",
      {{"TotalCOins", setting(100)}},
      {message(3.4, "Canvas", "ShopPanel"), message(4.2, "Canvas/shop/Card/Items/Item2/Ball_Ocean", "Buy")},
      300};
  screens["walk-on"] = {"PlayerEntry", {}, {}, 150};
  screens["anthems"] = {"Stadium", {}, {}, 150};
  Screen draw{"matchstart", {{"TimeMatch", setting(1)}}};
  draw.result = 0;
  screens["end-draw"] = draw;
  Screen loss{"matchstart", {{"TimeMatch", setting(2)}, {"LevelOfDifficulty", setting("Hard")}}};
  loss.result = -1;
  screens["end-loss"] = loss;
  // The cup flag from the mode screen, the stage screen by the menu's loader, five stages on to
  // the final, and its play button.
  Screen cup{"MainMenu", {{"TimeMatch", setting(2)}, {"LevelOfDifficulty", setting("Easy")}}};
  cup.events = {message(3.5, "Canvas", "SideSelection"), message(3.6, "Canvas/slideteamselection", "tournament"),
                message(3.7, "Canvas", "LoadSceneName", "Football_Match")};
  for (int k = 0; k < 5; ++k) cup.events.push_back(message(4.5 + 0.1 * k, "Canvas/Stage/VisitShield", "MyDown"));
  cup.events.push_back(message(5.5, "Canvas/Play", "OnClick"));
  cup.result = 1;
  screens["end-cup-won"] = cup;

  for (const std::string size : {"1280x720", "1560x720"}) {
    SCOPED_TRACE(size);
    const int width = std::stoi(size.substr(0, size.find('x')));
    std::vector<std::pair<std::string, pid_t>> runs;
    for (auto& [name, s] : screens) {
      int seed = 1, frames = s.frames;
      if (s.result) {
        const auto [found, whistle] = findResult(name, s, size);
        EXPECT_GE(found, 0) << "no seed gives the " << name << " result";
        if (found < 0) continue;
        seed = found;
        frames = whistle + 200;  // the panel is up and settled
      }
      const fs::path shot = out_ / (size + "-" + name + ".png");
      fs::remove(shot);
      std::vector<std::string> args = {bin_,         "--seed",   std::to_string(seed),   "--size",
                                       size,         "--frames", std::to_string(frames), "--screenshot",
                                       shot.string()};
      if (s.result) args.push_back("--autopilot");
      for (std::string& a : prepare("w-" + name + size, s)) args.push_back(a);
      runs.push_back({name, spawn(args)});
    }
    std::map<std::string, pitch::Image> pictures;
    for (auto& [name, pid] : runs) {
      SCOPED_TRACE(name);
      EXPECT_EQ(waitFor(pid), 0);
      pitch::Image img;
      ASSERT_TRUE(pitch::readPng((out_ / (size + "-" + name + ".png")).string(), img));
      EXPECT_EQ(img.width, width);
      EXPECT_EQ(img.height, 720);
      EXPECT_GT(e2e::colourCount(img), 60u) << "a real picture, not a blank one";
      pictures[name] = std::move(img);
    }
    // Each stage screen says its own stage; the shop's notice says the coins do not cover it.
    for (int a = 1; a <= 6; ++a)
      for (int b = a + 1; b <= 6; ++b)
        EXPECT_NE(pictures["stage-" + std::to_string(a)].pixels, pictures["stage-" + std::to_string(b)].pixels)
            << "stages " << a << " and " << b;
    EXPECT_GT(redPixels(pictures["shop-too-few-coins"], 590, 650), 3000);
    EXPECT_LT(redPixels(pictures["team-profiles"], 590, 650), 300);
  }
}
