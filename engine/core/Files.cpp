#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pitch {

namespace {
// Closes on every way out, keeping the errno of the failure that mattered.
struct Fd {
  int fd;
  ~Fd() {
    const int err = errno;
    ::close(fd);
    errno = err;
  }
};
}  // namespace

bool readTextFile(const std::string& path, std::string& out, size_t maxBytes) {
  // Opening a FIFO waits for a writer, and reading a device may never end: the open does not
  // wait, and only a regular file is read. (Reads of a regular file never wait either way.)
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  Fd guard{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    errno = kNotRegularFile;
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    errno = EFBIG;
    return false;
  }
  std::string text;
  text.reserve(static_cast<size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    // A file that grows while it is read stops at the limit all the same.
    if (text.size() + static_cast<size_t>(n) > maxBytes) {
      errno = EFBIG;
      return false;
    }
    text.append(buf, static_cast<size_t>(n));
  }
  out.append(text);
  return true;
}

bool writeFileReplacing(const std::string& path, std::string_view bytes, std::string& why) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      why = "it is not a regular file (a link, a folder, a device or a FIFO)";
      return false;
    }
  } else if (errno != ENOENT) {
    why = std::strerror(errno);
    return false;
  }
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) {
      why = std::strerror(errno);
      return false;
    }
  }
  if (fd < 0) {
    why = "no free temporary name beside it";
    return false;
  }
  size_t done = 0;
  int err = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && std::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    why = std::strerror(err);
    return false;
  }
  return true;
}

std::string readErrorText(int err, size_t maxBytes) {
  if (err == EFBIG) {
    const size_t mib = maxBytes >> 20;
    return mib > 0 && (maxBytes & ((size_t{1} << 20) - 1)) == 0
               ? "larger than the " + std::to_string(mib) + " MiB such a file may hold"
               : "larger than the " + std::to_string(maxBytes) + " bytes such a file may hold";
  }
  if (err == kNotRegularFile) return "not a regular file (a FIFO, a device or a socket is never read)";
  return std::strerror(err);
}

}  // namespace pitch
