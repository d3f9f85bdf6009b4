#pragma once
// What every fuzz target shares: the game's registry filled once, a quiet log, and a scratch
// folder of its own (in memory where the system has one) for the loaders that read files.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/Modules.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/services/Resources.h"

namespace fuzz {

namespace fs = std::filesystem;

// Once per process: every module registered as the program does, the shipped content as assets.
inline void setUp() {
  static const bool done = [] {
    registerModules(pitch::registry());
    pitch::Resources::setAssetsRoot(PITCHSIDE_ASSETS);
    pitch::log::setEcho(false);
    return true;
  }();
  (void)done;
  pitch::log::clear();  // the log keeps lines; one input's lines are enough
}

// A fresh folder per process, removed at exit.
inline const fs::path& scratch() {
  static const fs::path dir = [] {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("pitchside-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    std::atexit([] { fs::remove_all(scratch()); });
    return d;
  }();
  return dir;
}

inline void writeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A broken promise of the code under test: libFuzzer keeps the input that caused it.
inline void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace fuzz
