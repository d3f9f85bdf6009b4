#pragma once
// What the windowed picture tests share: starting the real binary without a shell and waiting
// for it, telling a real picture from a blank one, and the fixture that keeps their pictures.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Image.h"

extern char** environ;

namespace e2e {

// The program and its arguments, started as a child; its id, or -1.
inline pid_t spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// As spawn, with the environment's variables of these names set to these values, or left out
// where the value is empty.
inline pid_t spawn(std::vector<std::string> args, const std::vector<std::pair<std::string, std::string>>& vars) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    bool replaced = false;
    for (const auto& [name, value] : vars) replaced = replaced || v.rfind(name + "=", 0) == 0;
    if (!replaced) env.push_back(v);
  }
  for (const auto& [name, value] : vars)
    if (!value.empty()) env.push_back(name + "=" + value);
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

// Its exit code, or -1 when it did not exit normally.
inline int waitFor(pid_t pid) {
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Distinct colours (five bits a channel) in a sample of the picture: a blank or a flat one has few.
inline size_t colourCount(const pitch::Image& img) {
  std::set<uint32_t> colours;
  for (int y = 0; y < img.height; y += 7)
    for (int x = 0; x < img.width; x += 7) {
      const pitch::Color c = img.get(x, y);
      colours.insert((static_cast<uint32_t>(c.r * 31) << 10) | (static_cast<uint32_t>(c.g * 31) << 5) |
                     static_cast<uint32_t>(c.b * 31));
    }
  return colours.size();
}

// A picture test: the binary ctest names, a scratch folder gone at the end, and the folder of
// artefacts its pictures are kept in.
class PictureTest : public ::testing::Test {
 protected:
  // From SetUp: skips the test without the binary or a display, else makes both folders.
  void open(const std::string& name) {
    bin_ = std::getenv("PITCHSIDE_BIN") ? std::getenv("PITCHSIDE_BIN") : "";
    if (bin_.empty()) GTEST_SKIP() << "PITCHSIDE_BIN is not set (ctest sets it to the pitchside binary)";
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under tools/with-display.sh to start Xvfb";
    work_ = std::filesystem::temp_directory_path() / ("pitchside_e2e_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(work_);
    out_ = std::filesystem::current_path() / "artefacts" / name;
    std::filesystem::create_directories(out_);
  }
  void TearDown() override {
    if (!work_.empty()) std::filesystem::remove_all(work_);
  }

  std::string bin_;
  std::filesystem::path work_, out_;
};

}  // namespace e2e
