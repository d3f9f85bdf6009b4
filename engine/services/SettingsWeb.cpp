/*
 * Answers the settings store's file steps in a web page, where a requested copy replaces syncing,
 * and locking and exclusive renaming report themselves absent.
 */
#include <unistd.h>

#include <cerrno>

#include "engine/services/SettingsPlatform.h"

// web/library.js
extern "C" void pitchside_store_persist();

namespace pitch::settings_platform {

void reserve(int, size_t) {}

bool keepWithoutSync(int fd) {
  ::close(fd);
  pitchside_store_persist();
  return true;
}

int renameNoReplace(const char*, const char*) {
  errno = ENOSYS;
  return -1;
}

FolderLock lockFolder(const std::string&, int&) { return FolderLock::Unavailable; }

}  // namespace pitch::settings_platform
