/*
 * Works out where the assets and resource folders are and reads text resources from them. A folder
 * set explicitly wins; otherwise the environment and then the program's own location decide, and
 * the resource folder follows the assets folder. loadText vets a path before it touches the disk,
 * then tries the known extensions in order. The set roots belong to the current Run.
 */
#include "engine/services/Resources.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"

namespace pitch {

namespace {
struct Roots {
  std::string assets;     // empty: not set
  std::string resources;  // empty: not set
};

Roots& roots() { return Run::current().get<Roots>(); }

const std::string& assetsBesideProgram() {
  // Searched for once per process and then kept. Where /proc/self/exe cannot be read, the working
  // folder's "assets" is used.
  static const std::string found = [] {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("assets") : Resources::assetsBeside(exe.string());
  }();
  return found;
}

// Backslashes count as separators too, so "..\\x" cannot slip through on any platform.
bool staysInside(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.find('\0') != std::string_view::npos) return false;  // the OS would cut the name short
  if (std::filesystem::path(path).has_root_name()) return false;
  size_t start = 0;
  // Checks one segment at a time, so "a/../b" is refused while "a..b" passes. A final segment ends
  // at the text's size, which puts start past it and stops the loop.
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

std::string Resources::assetsBeside(const std::string& program) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = fs::path(program).parent_path();
  // For /x/build/game this tries /x/build/assets, /x/assets and /x/share/pitchside/assets. With
  // `ec` passed, a folder that cannot be examined counts as no match instead of throwing.
  for (const fs::path& candidate :
       {dir / "assets", dir.parent_path() / "assets", dir.parent_path() / "share" / "pitchside" / "assets"})
    if (fs::is_regular_file(candidate / "scenes" / "build.json", ec)) return candidate.string();
  return "assets";
}

void Resources::setAssetsRoot(std::string dir) { roots().assets = std::move(dir); }

std::string Resources::assetsRoot() {
  if (!roots().assets.empty()) return roots().assets;
  const char* env = std::getenv("PITCHSIDE_ASSETS");
  if (env && env[0]) return env;
  return assetsBesideProgram();
}

void Resources::setRoot(std::string dir) { roots().resources = std::move(dir); }

std::string Resources::root() { return roots().resources.empty() ? assetsRoot() + "/Resources" : roots().resources; }

std::optional<std::string> Resources::loadText(std::string_view path) {
  const std::string base = root();
  if (!staysInside(path)) {
    log::warning("resources: refused \"" + std::string(path) + "\": resource paths are relative and stay inside " +
                 base);
    return std::nullopt;
  }
  // Extensions are added, not swapped: "a.json" is tried as "a.json.xml" first and under its own
  // name last. The first name that exists settles the result, even if reading it fails.
  for (const char* ext : {".xml", ".txt", ".json", ""}) {
    const std::string file = base + "/" + std::string(path) + ext;
    std::error_code ec;
    // Whatever stands under the name is tried, so that a FIFO or a folder there is named in the
    // log rather than passed over for the next spelling.
    if (!std::filesystem::exists(file, ec)) continue;
    std::string text;
    if (readTextFile(file, text)) return text;
    log::warning("resources: cannot read \"{}\" at {}: {}", path, file, readErrorText(errno));
    return std::nullopt;
  }
  log::warning("resources: no resource \"" + std::string(path) + "\" under " + base +
               " (tried .xml, .txt, .json and the name as given)");
  return std::nullopt;
}

std::string Resources::assetPath(std::string_view relative) { return assetsRoot() + "/" + std::string(relative); }

// The folder found beside the program stays cached, since it is a static outside Roots.
void Resources::resetForTests() { roots() = Roots{}; }

}  // namespace pitch
