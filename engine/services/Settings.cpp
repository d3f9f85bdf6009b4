#include "engine/services/Settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/services/SettingsPlatform.h"
#include "engine/services/SettingsWriter.h"

namespace pitch {

namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// On disk: {"format": 1, "keys": {"coins": {"type": "int", "value": 120}, ...}}. The type tag
// keeps 3 and 3.0 apart, which JSON numbers alone would not.
constexpr int kFormat = 1;
constexpr const char* kFileName = "settings.json";
// Temporary files are "settings.json.tmp-<process>-<random>"; anything by that prefix that the
// holder of the folder's lock finds at its start is left over from a killed run.
constexpr const char* kTempPrefix = "settings.json.tmp";
// Held (flock) by the one copy of the game that writes the folder, for as long as it runs.
constexpr const char* kLockName = "settings.lock";
// A store is a flat list of keys: a few levels deep.
constexpr int kMaxStoreDepth = 8;

struct Store {
  std::map<std::string, SettingValue, std::less<>> values;
  std::string dir;             // empty: memory-only
  bool opened = false;         // the first use opens the default directory
  bool writable = true;        // false when writing would destroy a store we could not set aside
  bool dirty = false;          // memory holds changes the disk has not got
  bool pending = false;        // changed since the last write was tried
  bool failureLogged = false;  // one line per run of failures, not one per write
  bool lockedOut = false;      // another copy of the game holds the folder: nothing is written
  int lockFd = -1;             // the folder's lock while this process holds it
  int writes = 0;
};

// Another store takes the place of this one: its folder's lock goes with it.
void release(Store& s) {
  if (s.lockFd >= 0) ::close(s.lockFd);
  s.lockFd = -1;
}

class DiskSyncer;
DiskSyncer& syncer();

// The run's store goes with it, and its folder's lock too, once the writer thread has synced
// what the run handed it: nothing of one run is still being written in the next.
struct RunStore {
  Store store;
  int frameWriters = 0;  // SettingsWriters in a frame loop; while any, changes wait for the frame's end
  bool syncing = false;  // handed the writer thread a file since the last wait
  ~RunStore();
};

RunStore& runStore() { return Run::current().get<RunStore>(); }
Store& store() { return runStore().store; }

// The rename is an entry in the folder: without syncing it a power cut may bring back the old.
void syncFolder(const std::string& dir) {
  const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d >= 0) {
    ::fsync(d);
    ::close(d);
  }
}

// Syncs files that were already renamed into place, off the frame. It holds at most one file:
// a newer store replaces an older one that is still waiting, whose file is gone from the folder
// anyway. Owns no game state and never logs (the log belongs to the main thread): a failure is
// kept for the main thread to report.
class DiskSyncer {
 public:
  void submit(int fd, std::string dir) {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    dir_ = std::move(dir);
    wake_.notify_one();
  }

  // Until everything submitted is synced; returns the first failure since the last call.
  std::string wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return fd_ < 0 && !busy_; });
    return std::exchange(failure_, {});
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return fd_ >= 0; });
      const int fd = std::exchange(fd_, -1);
      const std::string dir = dir_;
      busy_ = true;
      lock.unlock();
      std::string failure;
      if (::fsync(fd) != 0) failure = "cannot sync the store in " + dir + ": " + std::strerror(errno);
      ::close(fd);
      syncFolder(dir);
      lock.lock();
      busy_ = false;
      if (failure_.empty()) failure_ = std::move(failure);
      if (fd_ < 0) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::thread thread_;
  int fd_ = -1;
  std::string dir_;
  bool busy_ = false;
  std::string failure_;
};

// The process's one writer thread, which owns nothing of any run: each run waits for it before
// its store goes. Made once and never destroyed: its thread may still wait on it while the
// process exits, and quitting has waited for it already (SettingsWriter).
DiskSyncer& syncer() {
  static DiskSyncer* s = new DiskSyncer;
  return *s;
}

// A failure the run did not ask about by then goes unreported: the run's log may be gone already.
RunStore::~RunStore() {
  if (syncing) syncer().wait();
  release(store);
}

Store& openStore() {
  if (!store().opened) Settings::open();
  return store();
}

std::string pathIn(const std::string& dir) { return dir.empty() ? dir : dir + "/" + kFileName; }

std::string errnoText(int err) { return std::strerror(err); }

bool toInt(const json& v, int& out) {
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(v.get<uint64_t>());
    return true;
  }
  if (!v.is_number_integer()) return false;
  const int64_t i = v.get<int64_t>();
  if (i < INT_MIN || i > INT_MAX) return false;
  out = static_cast<int>(i);
  return true;
}

// A whole number outside the int range (written by hand, or by another program) is read as the
// nearest int, so that a balance of 3,000,000,000 coins loads as the most there can be rather than
// losing the whole store. False for anything that is not a whole number.
bool toNearestInt(const json& v, int& out) {
  double d = 0;
  if (v.is_number_unsigned())
    d = static_cast<double>(v.get<uint64_t>());
  else if (v.is_number_integer())
    d = static_cast<double>(v.get<int64_t>());
  else if (v.is_number_float() && std::isfinite(v.get<double>()) && std::trunc(v.get<double>()) == v.get<double>())
    d = v.get<double>();
  else
    return false;
  out = d > 0 ? INT_MAX : INT_MIN;
  return true;
}

json encode(const SettingValue& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const std::string* s = std::get_if<std::string>(&value)) return *s;
  // JSON has no NaN or infinity, so those go as text; a store holding one must still load.
  const float f = std::get<float>(value);
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return static_cast<double>(f);  // printed with enough digits to come back bit for bit
}

bool decodeFloat(const json& v, float& out) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (s == "nan") {
      out = NAN;
    } else if (s == "inf") {
      out = INFINITY;
    } else if (s == "-inf") {
      out = -INFINITY;
    } else {
      return false;
    }
    return true;
  }
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (std::fabs(d) > FLT_MAX) return false;
  out = static_cast<float>(d);
  return true;
}

// Throws with a reason naming the offending key.
std::map<std::string, SettingValue, std::less<>> parseStore(const std::string& text) {
  json doc;
  std::string error;
  if (!parseJsonText(text, doc, error, {.comments = false, .maxDepth = kMaxStoreDepth}))
    throw std::runtime_error("not valid JSON: " + error);
  if (!doc.is_object() || doc.value("format", json()) != kFormat || !doc.contains("keys") || !doc["keys"].is_object()) {
    throw std::runtime_error("not a settings store of format " + std::to_string(kFormat));
  }
  std::map<std::string, SettingValue, std::less<>> values;
  for (const auto& [key, entry] : doc["keys"].items()) {
    const json type = entry.is_object() ? entry.value("type", json()) : json();
    const json value = entry.is_object() ? entry.value("value", json()) : json();
    int i = 0;
    float f = 0.f;
    if (type == "int" && toInt(value, i)) {
      values.emplace(key, i);
    } else if (type == "int" && toNearestInt(value, i)) {
      log::warning("settings: \"{}\" holds {}, beyond the range of a whole number; read as {}", key, value.dump(), i);
      values.emplace(key, i);
    } else if (type == "float" && decodeFloat(value, f)) {
      values.emplace(key, f);
    } else if (type == "string" && value.is_string()) {
      values.emplace(key, value.get<std::string>());
    } else {
      throw std::runtime_error("key \"" + key + "\" has no valid type and value");
    }
  }
  return values;
}

std::string serialize(const Store& s) {
  json keys = json::object();
  for (const auto& [key, value] : s.values) {
    keys[key] = {{"type", Settings::typeName(static_cast<SettingType>(value.index()))}, {"value", encode(value)}};
  }
  const json doc = {{"format", kFormat}, {"keys", std::move(keys)}};
  // Text that is not UTF-8 is written with replacement characters rather than not at all.
  // Indented for a person to read, unless that alone would take it past the size a store may
  // have: a compact store that loaded must save again, not be refused for its indentation.
  std::string text = dumpJson(doc, 2) + "\n";
  if (text.size() > Settings::kMaxFileBytes) text = dumpJson(doc) + "\n";
  return text;
}

// A fresh file beside the store, created exclusively under a random name: nothing planted there
// in advance (a link to a file elsewhere) can be written through.
int createTemporary(const std::string& dir, std::string& path) {
  for (int attempt = 0; attempt < 64; ++attempt) {
    uint64_t r = 0;
    if (::getentropy(&r, sizeof r) != 0) r ^= static_cast<uint64_t>(::getpid()) << 32 ^ static_cast<uint64_t>(attempt);
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, "-%ld-%012llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(r & 0xFFFFFFFFFFFFull));
    path = dir + "/" + kTempPrefix + suffix;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Atomic replace: the store file is only ever swapped whole by rename, so a kill at any point
// leaves the old store or the new one. `syncNow` syncs before the rename and the folder after it;
// otherwise the writer thread syncs once the file is in place. Returns what failed, or an empty
// string.
std::string replaceFile(const std::string& dir, const std::string& path, const std::string& text, bool syncNow) {
  if (text.size() > Settings::kMaxFileBytes)
    return "the store would take " + std::to_string(text.size()) + " bytes, more than the " +
           std::to_string(Settings::kMaxFileBytes >> 20) + " MiB a store may";
  std::string tmp;
  const int fd = createTemporary(dir, tmp);
  if (fd < 0) return "cannot create a temporary file in " + dir + ": " + errnoText(errno);
  // The writer thread's sync is what makes the file durable; its blocks come first.
  if (!syncNow) settings_platform::reserve(fd, text.size());
  if (!writeAll(fd, text) || (syncNow && ::fsync(fd) != 0)) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return "cannot write " + tmp + ": " + errnoText(err);
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return "cannot replace " + path + ": " + errnoText(err);
  }
  if (settings_platform::keepWithoutSync(fd)) return {};
  if (syncNow) {
    ::close(fd);
    syncFolder(dir);
  } else {
    runStore().syncing = true;
    syncer().submit(fd, dir);
  }
  return {};
}

void reportSyncFailure(Store& s) {
  if (!std::exchange(runStore().syncing, false)) return;
  const std::string failure = syncer().wait();
  if (!failure.empty() && !s.failureLogged) log::warning("settings: " + failure);
}

bool persist(Store& s) {
  s.pending = false;
  if (s.dir.empty() || !s.writable) return false;
  // The folder may have been missing or removed since open; a write is the moment to retry.
  std::error_code ec;
  fs::create_directories(s.dir, ec);
  const std::string failure = replaceFile(s.dir, pathIn(s.dir), serialize(s), runStore().frameWriters == 0);
  if (!failure.empty()) {
    if (!s.failureLogged) log::warning("settings: " + failure + "; keeping settings in memory only");
    s.failureLogged = true;
    return false;
  }
  ++s.writes;
  s.dirty = false;
  s.failureLogged = false;
  return true;
}

// A change: written at once, or with the rest of the frame's changes at its end.
void changed(Store& s) {
  s.dirty = true;
  s.pending = true;
  if (runStore().frameWriters == 0) persist(s);
}

void put(std::string_view key, SettingValue value) {
  Store& s = openStore();
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    s.values.emplace(std::string(key), std::move(value));
  } else {
    if (it->second == value && !s.dirty) return;
    it->second = std::move(value);
  }
  changed(s);
}

template <typename T>
const T* lookup(std::string_view key) {
  Store& s = openStore();
  auto it = s.values.find(key);
  return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

// The file is moved aside, never overwritten or deleted: whatever it held can still be rescued.
void setAside(Store& s, const std::string& path, const std::string& why) {
  std::string target;
  int renameError = EEXIST;
  for (int n = 1; n <= 1000 && renameError == EEXIST; ++n) {
    target = path + ".broken-" + std::to_string(n);
    // Never over a name that appeared since: no replacing rename where the system has one.
    renameError = settings_platform::renameNoReplace(path.c_str(), target.c_str()) == 0 ? 0 : errno;
    if (renameError == EINVAL || renameError == ENOSYS) {
      std::error_code ec;
      if (fs::exists(fs::symlink_status(target, ec))) {
        renameError = EEXIST;
        continue;
      }
      renameError = std::rename(path.c_str(), target.c_str()) == 0 ? 0 : errno;
    }
  }
  if (renameError == 0) {
    log::warning("settings: " + path + " could not be read (" + why + "); set aside as " + target +
                 ", starting with an empty store");
    return;
  }
  s.writable = false;
  s.failureLogged = true;
  log::warning("settings: " + path + " could not be read (" + why + ") nor set aside (" + errnoText(renameError) +
               "); starting with an empty store kept in memory only");
}

// One copy of the game writes a data folder at a time: two copies writing the same store would
// each write back their own coins over the other's, and a starting copy would take the other's
// temporary file for a leftover. The lock lives as long as the process (or the store) does, so a
// copy that is killed frees the folder at once. Where there is nothing to lock with (a web page,
// whose folder is its own; a file system without flock) the store works as it would alone.
settings_platform::FolderLock lockFolder(Store& s) {
  return settings_platform::lockFolder(s.dir + "/" + kLockName, s.lockFd);
}

// Temporary files of runs that were killed before their rename; only the holder of the folder's
// lock looks, so no file a running copy is still writing is ever taken for one.
void removeLeftovers(const std::string& dir) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // unlink removes a link itself, never what it points to, and leaves folders alone.
    if (name.rfind(kTempPrefix, 0) == 0) ::unlink(it->path().c_str());
  }
}

void load(Store& s) {
  const std::string path = pathIn(s.dir);
  std::string text;
  std::string why;
  if (!readTextFile(path, text, Settings::kMaxFileBytes)) {
    if (errno == ENOENT) return;  // first run
    why = readErrorText(errno, Settings::kMaxFileBytes);
  } else {
    try {
      s.values = parseStore(text);
      return;
    } catch (const std::exception& e) {
      why = e.what();
    }
  }
  // The store is the other copy's to set aside.
  if (s.lockedOut) {
    log::warning("settings: " + path + " could not be read (" + why + "); starting with an empty store");
    return;
  }
  setAside(s, path, why);
}
}  // namespace

void Settings::open(const std::string& dir) {
  Store& s = store();
  flush();
  reportSyncFailure(s);
  release(s);
  s = Store{};
  s.opened = true;
  s.dir = dir.empty() ? defaultDirectory() : dir;
  if (s.dir.empty()) {
    s.failureLogged = true;
    log::warning(
        "settings: no data directory (neither XDG_DATA_HOME nor HOME is set); keeping settings in memory only");
    return;
  }
  std::error_code ec;
  fs::create_directories(s.dir, ec);
  if (ec) {
    s.failureLogged = true;
    log::warning("settings: cannot create data directory " + s.dir + ": " + ec.message() +
                 "; keeping settings in memory only");
    return;
  }
  switch (lockFolder(s)) {
    case settings_platform::FolderLock::Held:
      removeLeftovers(s.dir);
      break;
    case settings_platform::FolderLock::HeldElsewhere:
      // It plays with what the other copy stored, and keeps its own changes to itself.
      s.lockedOut = true;
      s.writable = false;
      s.failureLogged = true;
      log::warning("settings: the game is already running on " + s.dir +
                   " (another copy holds it); this copy runs without saving");
      break;
    case settings_platform::FolderLock::Unavailable:
      break;
  }
  load(s);
}

std::string Settings::defaultDirectory() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/pitchside";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.local/share/pitchside";
  return {};
}

std::string Settings::filePath() { return pathIn(openStore().dir); }

int Settings::getInt(std::string_view key, int def) {
  const int* v = lookup<int>(key);
  return v ? *v : def;
}

float Settings::getFloat(std::string_view key, float def) {
  const float* v = lookup<float>(key);
  return v ? *v : def;
}

std::string Settings::getString(std::string_view key, std::string_view def) {
  const std::string* v = lookup<std::string>(key);
  return v ? *v : std::string(def);
}

void Settings::setInt(std::string_view key, int value) { put(key, value); }
void Settings::setFloat(std::string_view key, float value) { put(key, value); }
void Settings::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

bool Settings::hasKey(std::string_view key) {
  Store& s = openStore();
  return s.values.find(key) != s.values.end();
}

void Settings::deleteKey(std::string_view key) {
  Store& s = openStore();
  auto it = s.values.find(key);
  if (it == s.values.end() && !s.dirty) return;
  if (it != s.values.end()) s.values.erase(it);
  changed(s);
}

void Settings::deleteAll() {
  Store& s = openStore();
  if (s.values.empty() && !s.dirty) return;
  s.values.clear();
  changed(s);
}

bool Settings::save() { return persist(openStore()); }

void Settings::flush() {
  Store& s = store();
  if (s.pending) persist(s);
}

void Settings::waitForDisk() { reportSyncFailure(store()); }

int Settings::writesSinceOpen() { return store().writes; }

void Settings::setFrameWrites(bool on) {
  if (on) {
    ++runStore().frameWriters;
    return;
  }
  flush();
  waitForDisk();
  --runStore().frameWriters;
}

SettingsWriter::SettingsWriter() { Settings::setFrameWrites(true); }
SettingsWriter::~SettingsWriter() { Settings::setFrameWrites(false); }
void SettingsWriter::endFrame(World&) { Settings::flush(); }

std::vector<SettingEntry> Settings::entries() {
  std::vector<SettingEntry> out;
  for (const auto& [key, value] : openStore().values) out.push_back({key, value});
  return out;
}

const char* Settings::typeName(SettingType type) {
  switch (type) {
    case SettingType::Int:
      return "int";
    case SettingType::Float:
      return "float";
    case SettingType::String:
      return "string";
  }
  return "int";
}

void Settings::resetForTests() {
  Store& s = store();
  reportSyncFailure(s);
  release(s);
  s = Store{};
  s.opened = true;
}

}  // namespace pitch
