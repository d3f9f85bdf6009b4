// The real binary, headless: its command line, its report and its determinism.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The exit code stays -1 when the program could not be run or did not exit normally.
struct RunResult {
  int exitCode = -1;
  std::string out;
};

// Runs the binary through a shell and collects its output and error text in one string. Arguments
// are pasted into the command as they are, so callers quote names that contain spaces and may use
// shell substitution.
RunResult run(const std::string& args) {
  const char* bin = std::getenv("PITCHSIDE_BIN");
  RunResult r;
  if (!bin) return r;
  const std::string cmd = std::string(bin) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  // pclose() returns a wait status, not the exit code, which has to be extracted from it.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The content folder the binary runs with: beside it, or one folder up.
fs::path realAssets() {
  const fs::path bin = std::getenv("PITCHSIDE_BIN");
  for (const fs::path& p : {bin.parent_path() / "assets", bin.parent_path().parent_path() / "assets"})
    if (fs::exists(p / "scenes" / "build.json")) return p;
  return {};
}

// A content folder that is the real one except at `relative`: the folders on the way are made
// afresh and hold links to the real entries, so one file can be swapped for something else.
fs::path mirrorAssets(const fs::path& real, const fs::path& mirror, const fs::path& relative) {
  fs::create_directories(mirror);
  fs::path from = real, to = mirror;
  for (const fs::path& part : relative.parent_path()) {
    for (const auto& e : fs::directory_iterator(from))
      if (e.path().filename() != part) fs::create_symlink(e.path(), to / e.path().filename());
    from /= part;
    to /= part;
    fs::create_directories(to);
  }
  for (const auto& e : fs::directory_iterator(from))
    if (e.path().filename() != relative.filename()) fs::create_symlink(e.path(), to / e.path().filename());
  return to / relative.filename();
}

// Gives a test its own folder for data and reports, and skips it when the binary's path is not in
// the environment.
struct RunnerTest : testing::Test {
  fs::path dir;
  void SetUp() override {
    if (!std::getenv("PITCHSIDE_BIN")) GTEST_SKIP() << "PITCHSIDE_BIN is not set (run through ctest)";
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() / ("pitchside-runner-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Runs headless, expects exit code 0 and returns the parsed report. Two calls in one test share
  // the data folder, so they need different report names. If no report was written, the parser
  // throws and the test fails.
  nlohmann::json report(const std::string& args, const std::string& name) {
    const fs::path file = dir / name;
    const RunResult r =
        run("--headless --data-dir " + (dir / "data").string() + " --report " + file.string() + " " + args);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(file);
    return nlohmann::json::parse(in);
  }
};
}  // namespace

TEST_F(RunnerTest, HelpAndBadCommandLines) {
  const RunResult help = run("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* opt : {"--headless", "--scene", "--seconds", "--seed", "--data-dir", "--input", "--probe", "--trace",
                          "--report", "--autopilot", "--virtual-pad", "--screenshot", "--frames"})
    EXPECT_NE(help.out.find(opt), std::string::npos) << opt;

  struct {
    const char* args;
    const char* says;
  } bad[] = {
      {"--bogus", "unknown option '--bogus'"},
      {"--headless --seconds", "--seconds needs"},
      {"--headless --seconds abc", "--seconds needs"},
      {"--headless --probe nothing", "not of the form Object:Component.field"},
      // Numbers that are not what the option counts: never cast, never run for ever.
      {"--headless --seed 1e30", "--seed needs a whole number from 0 to 18446744073709551615"},
      {"--headless --seed nan", "--seed needs a whole number"},
      {"--headless --seed 18446744073709551616", "--seed needs a whole number"},
      {"--headless --seed -1", "--seed needs a whole number"},
      {"--headless --seed 2.5", "--seed needs a whole number"},
      {"--frames 3e9", "--frames needs a whole number from 0 to 2147483647"},
      {"--frames 2147483648", "--frames needs a whole number"},
      {"--headless --seconds nan", "--seconds needs a number of seconds from 0 to 1000000"},
      {"--headless --seconds inf", "--seconds needs a number of seconds"},
      {"--headless --seconds 1e400", "--seconds needs a number of seconds"},
      {"--headless --seconds 1e7", "--seconds needs a number of seconds"},
      {"--headless --seconds -1", "--seconds needs a number of seconds"},
      {"--size 99999999999999999999x720", "--size needs WxH, each from 64 to 16384"},
      {"--size 1280x720x", "--size needs WxH"},
      {"--log-level loud", "--log-level needs debug, info, warning or error"},
      {"--headless --virtual-pad", "--virtual-pad needs the window"},
  };
  for (auto b : bad) {
    const RunResult r = run(b.args);
    EXPECT_EQ(r.exitCode, 2) << b.args;
    EXPECT_NE(r.out.find(b.says), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one clear line: " << r.out;
  }
  const RunResult missing = run("--headless --seconds 0.1 --scene NoSuchScene --data-dir " + (dir / "d").string());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.out.find("scene 'NoSuchScene' not found"), std::string::npos) << missing.out;
}

TEST_F(RunnerTest, EveryNumberOnTheCommandLineHasOneSpelling) {
  // Each option with a value it takes, written plainly and then as strtod or strtoull would
  // also have read it: every option refuses the same spellings.
  struct Option {
    const char* before;  // the option and what comes before the number in its value
    const char* value;
    const char* after;
    const char* says;
  };
  const Option options[] = {
      {"--headless --seconds ", "2", "", "--seconds needs"},
      {"--seed ", "2", "", "--seed needs"},
      {"--frames ", "2", "", "--frames needs"},
      {"--render-scale ", "0.5", "", "--render-scale needs"},
      {"--size ", "640", "x720", "--size needs"},
      {"--size 1280x", "640", "", "--size needs"},
      {"--stutter ", "0.5", ":100", "--stutter needs"},
      {"--stutter 0.5:", "100", "", "--stutter needs"},
  };
  const std::vector<std::pair<std::string, std::string>> spellings = {
      {"+", ""}, {"-", ""}, {" ", ""}, {"", " "}, {"0x", ""}, {"", "e0"}, {"", "."}, {"", "x"}, {"", "\\t"}};
  for (const Option& o : options) {
    const RunResult plain = run(std::string(o.before) + "'" + o.value + o.after + "' --help");
    EXPECT_EQ(plain.exitCode, 0) << o.before << o.value << o.after << ": " << plain.out;
    for (const auto& [pre, post] : spellings) {
      const std::string args = std::string(o.before) + "'" + pre + o.value + post + o.after + "' --help";
      const RunResult r = run(args);
      EXPECT_EQ(r.exitCode, 2) << args;
      EXPECT_NE(r.out.find(o.says), std::string::npos) << args << ": " << r.out;
    }
    const RunResult empty = run(std::string(o.before) + "''" + o.after + " --help");
    EXPECT_EQ(empty.exitCode, 2) << o.before;
  }
  // A name that is empty would quietly stand for the default (for --data-dir, the player's own
  // data): refused like a missing one.
  for (const char* name : {"--data-dir", "--assets", "--input", "--report", "--screenshot", "--scene"}) {
    const RunResult r = run(std::string(name) + " '' --help");
    EXPECT_EQ(r.exitCode, 2) << name;
    EXPECT_NE(r.out.find(std::string(name) + " needs"), std::string::npos) << r.out;
  }
}

TEST_F(RunnerTest, AFifoInPlaceOfAnyFileIsRefusedByNameWithoutWaiting) {
  // Opening a FIFO for reading waits for a writer that never comes: each of these runs would
  // hang. Each names the path and goes on (or, without its scene, stops) instead.
  struct Case {
    const char* where;  // under the content folder, or "data:" / "input:" for the run's own files
    const char* scene;
  };
  const Case cases[] = {
      {"data:settings.json", "AgeScreen"},        {"input:", "AgeScreen"},
      {"scenes/build.json", "AgeScreen"},         {"scenes/MainMenu.json", "MainMenu"},
      {"prefabs/Player.json", "matchstart"},      {"anim/footballer.json", "matchstart"},
      {"Resources/Teams/EEUU.xml", "matchstart"}, {"Resources/Cricket/Teams.txt", "Cricket"},
      {"audio/clips.json", "AgeScreen"},          {"config/controls.json", "matchstart"},
      {"config/advertising.json", "MainMenu"},    {"text/game/English.txt", "MainMenu"},
  };
  const fs::path real = realAssets();
  ASSERT_FALSE(real.empty());
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const fs::path caseDir = dir / std::to_string(n++);
    const std::string where = c.where;
    fs::path assets = real, fifo;
    std::string extra;
    fs::create_directories(caseDir / "data");
    if (where.rfind("data:", 0) == 0) {
      fifo = caseDir / "data" / where.substr(5);
    } else if (where == "input:") {
      fifo = caseDir / "input.json";
      extra = " --input " + fifo.string();
    } else {
      ASSERT_TRUE(fs::exists(real / where)) << "the content has no " << where;
      assets = caseDir / "assets";
      fifo = mirrorAssets(real, assets, where);
    }
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path file = caseDir / "report.json";
    const RunResult r =
        run("--headless --seconds 0.5 --scene " + std::string(c.scene) + " --assets " + assets.string() +
            " --data-dir " + (caseDir / "data").string() + extra + " --report " + file.string());
    EXPECT_NE(r.exitCode, -1) << r.out;
    std::ifstream in(file);
    ASSERT_TRUE(in) << "no report: " << r.out;
    const nlohmann::json rep = nlohmann::json::parse(in);
    bool named = false;
    for (const auto& line : rep["log"]) {
      const std::string text = line["text"].get<std::string>();
      named = named || (text.find(fifo.filename().string()) != std::string::npos &&
                        text.find("not a regular file") != std::string::npos);
    }
    EXPECT_TRUE(named) << rep["log"].dump(1);
  }
}

// The report goes to a new name or replaces a regular file whole; a link (which could point at
// any file the run may write), a folder, a device or a FIFO there is refused and left as it was.
TEST_F(RunnerTest, TheReportReplacesOnlyARegularFileAndNeverWritesThroughALink) {
  const fs::path precious = dir / "precious.txt";
  std::ofstream(precious) << "precious";
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool written;
  };
  const Case cases[] = {
      {"new", [](const fs::path&) {}, true},
      {"old-report", [](const fs::path& p) { std::ofstream(p) << "an older report"; }, true},
      {"hard-link", [&](const fs::path& p) { fs::create_hard_link(precious, p); }, true},
      {"link", [&](const fs::path& p) { fs::create_symlink(precious, p); }, false},
      {"dangling-link", [&](const fs::path& p) { fs::create_symlink(dir / "nowhere", p); }, false},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, false},
      {"fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = dir / c.name;
    c.make(target);
    const RunResult r = run("--headless --scene AgeScreen --seconds 0.1 --data-dir " + (dir / "data").string() +
                            " --report " + target.string());
    if (c.written) {
      EXPECT_EQ(r.exitCode, 0) << r.out;
      ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
      std::ifstream in(target);
      EXPECT_EQ(nlohmann::json::parse(in)["activeScene"], "AgeScreen");
    } else {
      EXPECT_EQ(r.exitCode, 1) << r.out;
      EXPECT_NE(r.out.find("cannot write the report to " + target.string() + ": it is not a regular file"),
                std::string::npos)
          << r.out;
      EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(target)));
    }
    std::ifstream in(precious);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious") << "nothing written through";
  }
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << "left behind: " << e.path();
}

// A probe or trace that names nothing says so, on the standard error and in the report's log, at
// the first frame it cannot be read and again at the end; one that reads says nothing.
TEST_F(RunnerTest, AMisspeltProbeOrTraceIsWarnedOfAtItsFirstFrameAndAtTheEnd) {
  const fs::path file = dir / "report.json";
  const RunResult r =
      run("--headless --scene AgeScreen --seconds 0.2 --data-dir " + (dir / "data").string() + " --report " +
          file.string() +
          " --probe 'Main Camera:Transform.position' --probe 'Main Camara:Transform.position' --probe 'Main "
          "Camera:Camra.fieldOfView' --trace 'Main Camera:Transform.positon' --trace 'Main Camera:GameObject.actve'");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  std::ifstream in(file);
  const nlohmann::json rep = nlohmann::json::parse(in);
  const char* expected[] = {
      "probe Main Camara:Transform.position: no object 'Main Camara'",
      "probe Main Camera:Camra.fieldOfView: no component 'Camra' on 'Main Camera'",
      "trace Main Camera:Transform.positon: Transform has no field 'positon'",
      "trace Main Camera:GameObject.actve: a GameObject has no field 'actve' (active, activeInHierarchy, tag)",
  };
  for (const char* says : expected) {
    for (const char* when : {" (frame 0)", " (at the end of the run)"}) {
      const std::string line = std::string(says) + when;
      int inLog = 0;
      for (const auto& l : rep["log"]) inLog += l["level"] == "warning" && l["text"] == line;
      EXPECT_EQ(inLog, 1) << line;
      EXPECT_NE(r.out.find(line), std::string::npos) << line;
    }
  }
  EXPECT_EQ(r.out.find("probe Main Camera:Transform.position:"), std::string::npos) << "a probe that reads is quiet";
  EXPECT_TRUE(rep["probes"]["Main Camara:Transform.position"].is_null());
}

TEST_F(RunnerTest, TheTerminalShowsWarningsUnlessTheCommandLineOrTheStoreAsksForMore) {
  // The menu asks for advertisements (debug lines) and says what it loaded (info lines); the
  // terminal tags every line with its level.
  auto terminal = [&](const std::string& args, const std::string& storedLevel) {
    const fs::path data = dir / ("data-" + std::to_string(std::hash<std::string>{}(args + storedLevel)));
    fs::create_directories(data);
    if (!storedLevel.empty())
      std::ofstream(data / "settings.json")
          << nlohmann::json{{"format", 1}, {"keys", {{"LogLevel", {{"type", "string"}, {"value", storedLevel}}}}}};
    const RunResult r = run("--headless --scene MainMenu --seconds 1 --data-dir " + data.string() + " --report " +
                            (data / "report.json").string() + " " + args);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(data / "report.json");
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    bool captured = false;
    for (const auto& l : report.value("log", nlohmann::json::array()))
      captured |= l.value("text", "").find("interstitial requested") != std::string::npos;
    EXPECT_TRUE(captured) << "the report keeps every line whatever the terminal shows";
    return std::make_pair(r.out.find("[info]") != std::string::npos, r.out.find("[debug]") != std::string::npos);
  };
  using Shown = std::pair<bool, bool>;  // info lines, debug lines
  EXPECT_EQ(terminal("", ""), Shown(false, false));
  EXPECT_EQ(terminal("--log-level info", ""), Shown(true, false));
  EXPECT_EQ(terminal("--log-level debug", ""), Shown(true, true));
  EXPECT_EQ(terminal("", "info"), Shown(true, false));
  EXPECT_EQ(terminal("--log-level warning", "debug"), Shown(false, false)) << "the command line wins";
  EXPECT_EQ(terminal("", "chatty"), Shown(false, false)) << "a key naming no level leaves the default";
}

TEST_F(RunnerTest, ReportHoldsFramesSecondsProbesTracesAndWallFigures) {
  const nlohmann::json a = report(
      "--scene AgeScreen --seconds 2 --seed 5 --probe \"Main Camera:Transform.position\" --trace \"Main "
      "Camera:GameObject.active\"",
      "a.json");
  EXPECT_EQ(a["frames"], 120);
  EXPECT_NEAR(a["seconds"].get<double>(), 2.0, 1e-6);
  EXPECT_EQ(a["activeScene"], "AgeScreen");
  EXPECT_EQ(a["probes"]["Main Camera:Transform.position"], nlohmann::json::array({0.0, 1.0, -10.0}));
  EXPECT_EQ(a["traces"]["Main Camera:GameObject.active"].size(), 1u);
  EXPECT_TRUE(a["wall"].contains("longestFrameMs"));
}

// A whole football match to its whistle and a whole cricket innings to its end, each run twice:
// the two report files are the same byte for byte once the wall-clock block is cut out.
TEST_F(RunnerTest, WholeMatchAndInningsReportTheSameForTheSameSeedApartFromWallClock) {
  struct Case {
    const char* args;
    const char* over;  // the traced field that turns true when the play is over
  };
  const Case cases[] = {
      {"--scene matchstart --seconds 200 --seed 3 --autopilot --probe InGame:CoreGame.score_local "
       "--trace InGame:CoreGame.state --trace InGame:CoreGame.end",
       "InGame:CoreGame.end"},
      {"--scene Cricket --seconds 45 --seed 5 --autopilot --probe Cricket:GameManager1._currentRuns "
       "--trace Cricket:GameManager1.ballsThrown --trace Cricket:GameManager1.gameIsOver",
       "Cricket:GameManager1.gameIsOver"},
  };
  const auto withoutWall = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("\"wall\": {");
    const size_t end = at == std::string::npos ? at : text.find('}', at);
    if (end != std::string::npos) text.replace(at, end + 1 - at, "\"wall\": null");
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    for (const char* name : {"a.json", "b.json"}) {
      fs::remove_all(dir / "data");
      report(c.args, name);
    }
    const std::string a = withoutWall(dir / "a.json");
    EXPECT_EQ(a, withoutWall(dir / "b.json"));
    const nlohmann::json r = nlohmann::json::parse(a, nullptr, /*allow_exceptions=*/false);
    ASSERT_FALSE(r.is_discarded()) << a;
    EXPECT_TRUE(r["wall"].is_null()) << "no wall block was cut out";
    bool over = false;
    for (const nlohmann::json& change : r["traces"][c.over]) over = over || change["value"] == true;
    EXPECT_TRUE(over) << "the play did not end: " << r["traces"][c.over].dump();
  }
}

TEST_F(RunnerTest, TheLargestSeedRunsAndHostileInputStillGivesAReport) {
  const nlohmann::json big = report("--scene MainMenu --seconds 0.1 --seed 18446744073709551615", "seed.json");
  EXPECT_EQ(big["seed"].get<uint64_t>(), 18446744073709551615ull);

  // A scene name that is not UTF-8 (it reaches the log and the report) and an input that never
  // ends: a clear line each, and a report that is valid JSON all the same.
  const fs::path file = dir / "hostile.json";
  const RunResult r = run("--headless --seconds 0.1 --scene \"$(printf 'Bad\\377')\" --input /dev/zero --data-dir " +
                          (dir / "data").string() + " --report " + file.string());
  EXPECT_EQ(r.exitCode, 1) << r.out;  // the scene cannot be loaded
  std::ifstream in(file);
  const nlohmann::json rep = nlohmann::json::parse(in);
  EXPECT_EQ(rep["scene"], "Bad\xef\xbf\xbd");  // U+FFFD in place of the stray byte
  std::string log;
  for (const auto& line : rep["log"]) log += line["text"].get<std::string>() + "\n";
  EXPECT_NE(log.find("scripted input: cannot read /dev/zero: not a regular file"), std::string::npos) << log;
  EXPECT_NE(log.find("is not a plain name"), std::string::npos) << log;
}
