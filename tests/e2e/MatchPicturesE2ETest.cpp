// Pictures of the match as a player sees it, at 16:9 and at a phone's 19.5:9: the kick-off, play
// near each touchline, a corner (or, when the seeds tried give none, a goal kick), a goal and
// the end panel with its statistics, and a goal's highlight. Each moment is found in a headless run of the autopilot
// (laid out for the same screen, so it plays the same match), then the windowed binary records that many frames and
// writes the last. The pictures are kept beside the build as artefacts to look at; they are not
// compared by pixels, only checked to be real pictures of the right size.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/Png.h"
#include "tests/e2e/Runs.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using e2e::spawn;
using e2e::waitFor;

struct Moments {
  std::map<std::string, int> frames;  // picture name -> frame to write
};

// The state at every frame, from the trace of its changes.
int stateAt(const json& changes, int frame) {
  int s = 0;
  for (const json& c : changes)
    if (c["frame"].get<int>() <= frame) s = c["value"].get<int>();
  return s;
}

class MatchPicturesE2E : public e2e::PictureTest {
 protected:
  void SetUp() override { open("match"); }

  // The moments worth a picture in the match of one seed, on a screen of `size`.
  json trace(int seed, const std::string& size) {
    const fs::path report = work_ / ("trace-" + size + "-" + std::to_string(seed) + ".json");
    const int status = waitFor(spawn({bin_,
                                      "--headless",
                                      "--scene",
                                      "matchstart",
                                      "--seconds",
                                      "150",
                                      "--seed",
                                      std::to_string(seed),
                                      "--autopilot",
                                      "--size",
                                      size,
                                      "--trace",
                                      "InGame:CoreGame.state",
                                      "--trace",
                                      "Ball:Transform.position",
                                      "--trace",
                                      "InGame:CoreGame.end",
                                      "--report",
                                      report.string(),
                                      "--data-dir",
                                      (work_ / ("d" + std::to_string(seed) + size)).string()}));
    EXPECT_EQ(status, 0);
    std::ifstream in(report);
    return json::parse(in, nullptr, false);
  }
};

}  // namespace

TEST_F(MatchPicturesE2E, KickOffTouchlinesRestartGoalAndEndAtBothShapes) {
  for (const std::string size : {"1280x720", "1560x720"}) {
    SCOPED_TRACE(size);
    std::map<std::string, std::pair<int, int>> want;  // name -> (seed, frame)
    std::map<int, int> tapAt;                         // seed -> frame of the tap on Highlights
    want["kickoff"] = {5, 15};
    for (int seed : {5, 3, 7, 9, 2}) {
      const json r = trace(seed, size);
      ASSERT_TRUE(r.is_object());
      const json& states = r["traces"]["InGame:CoreGame.state"];
      for (const json& p : r["traces"]["Ball:Transform.position"]) {
        const int f = p["frame"].get<int>();
        const float x = p["value"][0].get<float>();
        if (stateAt(states, f) != 1) continue;
        if (x < -14 && !want.count("near")) want["near"] = {seed, f + 2};
        if (x > 14 && !want.count("far")) want["far"] = {seed, f + 2};
      }
      for (const json& c : states) {
        const int f = c["frame"].get<int>(), s = c["value"].get<int>();
        if (s == 13 && !want.count("corner")) want["corner"] = {seed, f + 15};
        if (s == 18 && !want.count("goalkick")) want["goalkick"] = {seed, f + 10};
        if (s == 7 && !want.count("goal")) want["goal"] = {seed, f + 20};
      }
      bool scored = false;
      for (const json& c : states) scored |= c["value"].get<int>() == 7;
      for (const json& e : r["traces"]["InGame:CoreGame.end"]) {
        if (!e["value"].get<bool>()) continue;
        const int whistle = e["frame"].get<int>();
        if (!want.count("end")) want["end"] = {seed, whistle + 165};
        // The panel's Highlights button is tapped once the panel is up; the picture is of the
        // replay five seconds later, about when the strike plays slowly from behind the goal.
        if (scored && !want.count("highlight")) {
          want["highlight"] = {seed, whistle + 175 + 150};
          tapAt[seed] = whistle + 175;
        }
      }
      if (want.count("near") && want.count("far") && want.count("corner") && want.count("goal") && want.count("end") &&
          want.count("highlight"))
        break;
    }
    if (want.count("corner")) want.erase("goalkick");
    for (const char* needed : {"near", "far", "goal", "end", "highlight"}) EXPECT_TRUE(want.count(needed)) << needed;

    std::vector<std::pair<fs::path, pid_t>> runs;
    for (const auto& [name, at] : want) {
      const fs::path shot = out_ / (size + "-" + name + ".png");
      fs::remove(shot);
      // The kick-off as a newcomer finds it, before anyone has pressed anything.
      std::vector<std::string> args = {bin_,
                                       "--scene",
                                       "matchstart",
                                       "--seed",
                                       std::to_string(at.first),
                                       "--size",
                                       size,
                                       "--frames",
                                       std::to_string(at.second),
                                       "--screenshot",
                                       shot.string(),
                                       "--data-dir",
                                       (work_ / ("w" + name + size)).string()};
      if (name != "kickoff") args.push_back("--autopilot");
      if (name == "highlight") {
        // The Highlights button's centre: (175, -132) from the middle of an 800 x 600 canvas
        // that matches width and height halfway.
        const int w = std::stoi(size.substr(0, size.find('x')));
        const double scale = std::sqrt(w / 800.0 * (720 / 600.0));
        const fs::path input = work_ / ("tap-" + size + ".json");
        std::ofstream(input) << json{{"events",
                                      {{{"frame", tapAt[at.first]},
                                        {"type", "tap"},
                                        {"pos", {w / 2.0 + 175 * scale, 360 - 132 * scale}}}}}}
                                    .dump();
        args.push_back("--input");
        args.push_back(input.string());
      }
      runs.push_back({shot, spawn(args)});
    }
    const int width = std::stoi(size.substr(0, size.find('x')));
    for (auto& [shot, pid] : runs) {
      SCOPED_TRACE(shot.filename().string());
      EXPECT_EQ(waitFor(pid), 0);
      pitch::Image img;
      ASSERT_TRUE(pitch::readPng(shot.string(), img));
      EXPECT_EQ(img.width, width);
      EXPECT_EQ(img.height, 720);
      EXPECT_GT(e2e::colourCount(img), 100u) << "a blank picture";
    }
  }
}
