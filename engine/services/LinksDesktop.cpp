#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string_view>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/LinksPlatform.h"

extern char** environ;

namespace pitch::links_platform {

bool browserAvailable() {
  const char* no = std::getenv("PITCHSIDE_NO_BROWSER");
  if (no && *no && std::string_view(no) != "0") return false;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}

void startBrowser(const std::string& url) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (err != 0) {
    log::warning("links: could not start xdg-open for {} (error {})", url, err);
    return;
  }
  // Reap the helper when it exits so it does not linger as a zombie; the game never waits on it.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace pitch::links_platform
