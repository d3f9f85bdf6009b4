/*
 * Works out the picture cache folder from the environment afresh on each call; it creates nothing
 * on disk.
 */
#include <cstdlib>

#include "engine/render/PictureCache.h"

namespace pitch::pictures {

std::string defaultFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/pitchside/pictures";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.cache/pitchside/pictures";
  return {};
}

}  // namespace pitch::pictures
