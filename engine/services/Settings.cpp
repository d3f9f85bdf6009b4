#include "engine/services/Settings.h"

#include "engine/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"

namespace pitch {

namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// On disk: {"format": 1, "keys": {"coins": {"type": "int", "value": 120}, ...}}. The type tag
// keeps 3 and 3.0 apart, which JSON numbers alone would not.
constexpr int kFormat = 1;
constexpr const char* kFileName = "settings.json";

struct Store {
  std::map<std::string, SettingValue, std::less<>> values;
  std::string dir;             // empty: memory-only
  bool opened = false;         // the first use opens the default directory
  bool writable = true;        // false when writing would destroy a store we could not set aside
  bool dirty = false;          // memory holds changes the disk has not got
  bool failureLogged = false;  // one line per run of failures, not one per write
};

Store& store() {
  static Store s;
  return s;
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
  const json doc = json::parse(text);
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
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Atomic replace: the store file is only ever swapped whole by rename, so a kill at any point
// leaves the old store or the new one. Returns what failed, or an empty string.
std::string replaceFile(const std::string& dir, const std::string& path, const std::string& text) {
  // A fixed name: a temporary left by a killed run is simply overwritten by the next write.
  const std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return "cannot create " + tmp + ": " + errnoText(errno);
  bool ok =
      std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
  int err = errno;
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    std::remove(tmp.c_str());
    return "cannot write " + tmp + ": " + errnoText(err);
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    err = errno;
    std::remove(tmp.c_str());
    return "cannot replace " + path + ": " + errnoText(err);
  }
  // The rename is an entry in the directory: sync it too, or a power cut may bring back the old.
  const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (d >= 0) {
    ::fsync(d);
    ::close(d);
  }
  return {};
}

bool persist(Store& s) {
  if (s.dir.empty() || !s.writable) return false;
  // The folder may have been missing or removed since open; a write is the moment to retry.
  std::error_code ec;
  fs::create_directories(s.dir, ec);
  const std::string failure = replaceFile(s.dir, pathIn(s.dir), serialize(s));
  if (!failure.empty()) {
    if (!s.failureLogged) log::warning("settings: " + failure + "; keeping settings in memory only");
    s.failureLogged = true;
    return false;
  }
  s.dirty = false;
  s.failureLogged = false;
  return true;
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
  s.dirty = true;
  persist(s);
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
  std::error_code ec;
  for (int n = 1;; ++n) {
    target = path + ".broken-" + std::to_string(n);
    if (!fs::exists(fs::symlink_status(target, ec))) break;
  }
  if (std::rename(path.c_str(), target.c_str()) == 0) {
    log::warning("settings: " + path + " could not be read (" + why + "); set aside as " + target +
                 ", starting with an empty store");
    return;
  }
  const std::string renameError = errnoText(errno);
  s.writable = false;
  s.failureLogged = true;
  log::warning("settings: " + path + " could not be read (" + why + ") nor set aside (" + renameError +
               "); starting with an empty store kept in memory only");
}

void load(Store& s) {
  const std::string path = pathIn(s.dir);
  std::string text;
  if (!readTextFile(path, text)) {
    if (errno == ENOENT) return;  // first run
    setAside(s, path, errnoText(errno));
    return;
  }
  try {
    s.values = parseStore(text);
  } catch (const std::exception& e) {
    setAside(s, path, e.what());
  }
}
}  // namespace

void Settings::open(const std::string& dir) {
  Store& s = store();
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
  s.dirty = true;
  persist(s);
}

void Settings::deleteAll() {
  Store& s = openStore();
  if (s.values.empty() && !s.dirty) return;
  s.values.clear();
  s.dirty = true;
  persist(s);
}

bool Settings::save() { return persist(openStore()); }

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
  s = Store{};
  s.opened = true;
}

}  // namespace pitch
