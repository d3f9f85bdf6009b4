#include <fcntl.h>
#include <stdio.h>

#include "engine/services/SettingsPlatform.h"

namespace pitch::settings_platform {

void reserve(int fd, size_t bytes) { ::fallocate(fd, 0, 0, static_cast<off_t>(bytes)); }

bool keepWithoutSync(int) { return false; }

int renameNoReplace(const char* from, const char* to) {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

}  // namespace pitch::settings_platform
