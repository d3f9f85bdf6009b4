/*
 * Supplies the settings store's Linux file steps: early block allocation, a rename that never
 * overwrites, and a folder lock that lasts as long as its descriptor.
 */
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/services/SettingsPlatform.h"

namespace pitch::settings_platform {

void reserve(int fd, size_t bytes) { ::fallocate(fd, 0, 0, static_cast<off_t>(bytes)); }

bool keepWithoutSync(int) { return false; }

int renameNoReplace(const char* from, const char* to) {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

FolderLock lockFolder(const std::string& path, int& lockFd) {
  // O_NOFOLLOW fails the open when the path itself is a symbolic link; O_CLOEXEC keeps started
  // programs from inheriting the lock.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return FolderLock::Unavailable;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return FolderLock::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may overwrite errno.
    const int err = errno;
    ::close(fd);
    return err == EWOULDBLOCK ? FolderLock::HeldElsewhere : FolderLock::Unavailable;
  }
  lockFd = fd;
  return FolderLock::Held;
}

}  // namespace pitch::settings_platform
