#include "engine/render/PictureCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Run.h"

namespace pitch::pictures {

namespace {

constexpr char kMagic[4] = {'P', 'S', 'P', 'X'};
constexpr uint32_t kFormat = 2;

struct Header {
  char magic[4];
  uint32_t format;
  uint32_t width, height;
  uint32_t keyLength;
  uint32_t reserved;
  uint64_t checksum;
};

// The run's folder: the program's run keeps its pictures in the user's cache, a test's keeps none.
struct Folder {
  std::string path;
};
std::string& folderSlot() { return Run::current().get<Folder>().path; }

uint64_t fnv(const void* data, size_t n, uint64_t h = 1469598103934665603ULL) {
  const auto* b = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  return h;
}

// A checksum of the pixels a word at a time: reading back must cost far less than painting.
uint64_t checksum(const std::vector<uint8_t>& px) {
  uint64_t h = 1469598103934665603ULL;
  size_t i = 0;
  for (; i + 8 <= px.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, &px[i], 8);
    h = (h ^ w) * 1099511628211ULL;
  }
  return fnv(px.data() + i, px.size() - i, h);
}

// Who painted: a rebuilt program may paint differently even when no version was raised.
const std::string& programIdentity() {
  static const std::string id = [] {
    struct stat st {};
    if (::stat("/proc/self/exe", &st) != 0) return std::string("?");
    return std::to_string(st.st_size) + "." + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
  }();
  return id;
}

std::string fullKey(std::string_view key) { return programIdentity() + "|" + std::string(key); }

// Named by the key without the program, so a new build paints over the old build's entries
// instead of adding to them.
std::string pathFor(std::string_view key) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.px", static_cast<unsigned long long>(fnv(key.data(), key.size())));
  return folderSlot() + "/" + name;
}

// Sprite sheets and icons are mostly clear: the pixels are kept as runs, each a count of clear
// pixels and a count of the pixels that follow as they are.
std::vector<uint8_t> packRuns(const std::vector<uint8_t>& px) {
  std::vector<uint8_t> out;
  out.reserve(px.size() / 4);
  const size_t n = px.size() / 4;
  auto clear = [&](size_t i) {
    return px[i * 4] == 0 && px[i * 4 + 1] == 0 && px[i * 4 + 2] == 0 && px[i * 4 + 3] == 0;
  };
  auto put = [&](uint32_t v) {
    uint8_t b[4];
    std::memcpy(b, &v, 4);
    out.insert(out.end(), b, b + 4);
  };
  for (size_t i = 0; i < n;) {
    size_t zeros = 0, kept = 0;
    while (i + zeros < n && clear(i + zeros)) ++zeros;
    while (i + zeros + kept < n && !clear(i + zeros + kept)) ++kept;
    put(static_cast<uint32_t>(zeros));
    put(static_cast<uint32_t>(kept));
    out.insert(out.end(), px.begin() + static_cast<std::ptrdiff_t>((i + zeros) * 4),
               px.begin() + static_cast<std::ptrdiff_t>((i + zeros + kept) * 4));
    i += zeros + kept;
  }
  return out;
}

// False unless the runs give exactly the picture's pixels.
bool unpackRuns(const std::vector<uint8_t>& runs, std::vector<uint8_t>& px) {
  size_t at = 0, filled = 0;
  const size_t n = px.size();
  while (at < runs.size()) {
    if (runs.size() - at < 8) return false;
    uint32_t zeros, kept;
    std::memcpy(&zeros, &runs[at], 4);
    std::memcpy(&kept, &runs[at + 4], 4);
    at += 8;
    const uint64_t zeroBytes = uint64_t{zeros} * 4, keptBytes = uint64_t{kept} * 4;
    if (zeroBytes > n - filled || keptBytes > n - filled - zeroBytes || keptBytes > runs.size() - at) return false;
    std::memset(px.data() + filled, 0, static_cast<size_t>(zeroBytes));
    filled += static_cast<size_t>(zeroBytes);
    std::memcpy(px.data() + filled, runs.data() + at, static_cast<size_t>(keptBytes));
    filled += static_cast<size_t>(keptBytes);
    at += static_cast<size_t>(keptBytes);
  }
  return filled == n;
}

bool readAll(int fd, void* out, size_t n) {
  auto* p = static_cast<char*>(out);
  while (n > 0) {
    const ssize_t got = ::read(fd, p, n);
    if (got <= 0) return false;
    p += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

bool writeAll(int fd, const void* data, size_t n) {
  const auto* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t put = ::write(fd, p, n);
    if (put <= 0) return false;
    p += put;
    n -= static_cast<size_t>(put);
  }
  return true;
}

}  // namespace

void setFolder(std::string f) { folderSlot() = std::move(f); }
const std::string& folder() { return folderSlot(); }

std::optional<Image> load(std::string_view key, int w, int h) {
  if (folderSlot().empty() || w <= 0 || h <= 0) return std::nullopt;
  const std::string full = fullKey(key);
  // Not following a link and not waiting on a pipe: only a plain file of ours is read.
  const int fd = ::open(pathFor(key).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<Image> out;
  struct stat st {};
  Header hd{};
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  // Runs never take more than two words per pixel beyond the pixels themselves.
  const uint64_t most = sizeof(Header) + full.size() + uint64_t{bytes} * 3;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<uint64_t>(st.st_size) > sizeof(Header) + full.size() && static_cast<uint64_t>(st.st_size) <= most &&
      readAll(fd, &hd, sizeof hd) && std::memcmp(hd.magic, kMagic, 4) == 0 && hd.format == kFormat &&
      hd.width == static_cast<uint32_t>(w) && hd.height == static_cast<uint32_t>(h) && hd.keyLength == full.size()) {
    std::string stored(full.size(), '\0');
    std::vector<uint8_t> runs(static_cast<size_t>(st.st_size) - sizeof(Header) - full.size());
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.resize(bytes);
    if (readAll(fd, stored.data(), stored.size()) && stored == full && readAll(fd, runs.data(), runs.size()) &&
        unpackRuns(runs, img.pixels) && checksum(img.pixels) == hd.checksum)
      out = std::move(img);
  }
  ::close(fd);
  return out;
}

void store(std::string_view key, const Image& img) {
  if (folderSlot().empty() || img.width <= 0 || img.height <= 0 ||
      img.pixels.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4)
    return;
  std::error_code ec;
  std::filesystem::create_directories(folderSlot(), ec);
  const std::string full = fullKey(key);
  const std::string path = pathFor(key);
  const std::string tmp = path + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return;
  Header hd{};
  std::memcpy(hd.magic, kMagic, 4);
  hd.format = kFormat;
  hd.width = static_cast<uint32_t>(img.width);
  hd.height = static_cast<uint32_t>(img.height);
  hd.keyLength = static_cast<uint32_t>(full.size());
  hd.checksum = checksum(img.pixels);
  const std::vector<uint8_t> runs = packRuns(img.pixels);
  const bool ok =
      writeAll(fd, &hd, sizeof hd) && writeAll(fd, full.data(), full.size()) && writeAll(fd, runs.data(), runs.size());
  ::close(fd);
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) ::unlink(tmp.c_str());
}

}  // namespace pitch::pictures
