#include "engine/core/Files.h"

#include <cerrno>
#include <cstdio>

namespace pitch {

bool readTextFile(const std::string& path, std::string& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  const bool ok = !std::ferror(f);
  const int err = errno;
  std::fclose(f);
  errno = err;
  return ok;
}

}  // namespace pitch
