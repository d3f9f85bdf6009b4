#pragma once
// The data and cache folders of a test or benchmark program and of every program it starts: a
// fresh temporary folder, gone at exit, so that whatever names no folder of its own writes there
// and never into the user's settings or pictures. Every test still gives each run its own.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

inline void useScratchHome() {
  static std::string dir = [] {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "pitchside-home-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) {
      std::fprintf(stderr, "cannot make a scratch folder for the data and cache folders\n");
      std::exit(1);
    }
    return pattern;
  }();
  ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (dir + "/cache").c_str(), 1);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  });
}

}  // namespace testsupport
