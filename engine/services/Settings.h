#pragma once
// The persistent settings store: typed keys (integer, float, text) in one process-wide store that
// lives in <data dir>/settings.json.
//
// A change reaches the disk by writing the whole store to a fresh temporary file beside it (a
// unique name, created exclusively, never through a planted link) and renaming that over the old
// one, so a crash or a kill at any moment leaves either the old or the new store on disk, never
// a torn one. A store that cannot be read, or is far larger than a store grows, is set aside
// under a new name (never overwriting anything) and the game starts empty; a directory that
// cannot be written leaves the store working in memory. Both say so once in the log and never
// stop the game.
//
// One copy of the game writes a data folder at a time: the first to open it holds a lock on it
// (settings.lock) for as long as it runs; a second copy on the same folder says so in the log,
// plays with what the first stored and saves nothing, so that neither writes its coins back over
// the other's.
//
// When and how durably: without a frame loop every change is written, synced and renamed before
// the call returns. While a SettingsWriter (SettingsWriter.h) runs in the frame loop, the changes of one frame are
// written together at its end (two keys set by one whistle make one write); the rename happens
// there, so a killed process still finds them, and a writer thread then syncs file and folder so
// that a power cut a moment later cannot lose them either. Scene changes and quitting wait for
// that thread. In a web page the folder is a copy of the browser's IndexedDB, and each replaced
// store is copied into the database instead of synced (SettingsPlatform.h).
//
// Not for per-frame use: a change costs a file write. Setting a key to the value it already
// holds costs nothing, so scripts that store a value every frame stay cheap.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pitch {

// The variant's index is the type, in SettingType's order.
using SettingValue = std::variant<int, float, std::string>;
enum class SettingType { Int, Float, String };

struct SettingEntry {
  std::string key;
  SettingValue value;

  SettingType type() const { return static_cast<SettingType>(value.index()); }
  bool operator==(const SettingEntry&) const = default;
};

class Settings {
 public:
  // Points the store at a data directory (created if missing) and loads it, dropping what was in
  // memory. An empty dir means the default one. Without any call to open, the first use of the
  // store opens the default directory.
  static void open(const std::string& dir = {});
  // $XDG_DATA_HOME/pitchside, else ~/.local/share/pitchside; empty when neither can be found.
  static std::string defaultDirectory();
  // The store file; empty when the store is bound to no directory.
  static std::string filePath();

  // A key of another type reads as the default.
  static int getInt(std::string_view key, int def = 0);
  static float getFloat(std::string_view key, float def = 0.f);
  static std::string getString(std::string_view key, std::string_view def = {});
  static void setInt(std::string_view key, int value);
  static void setFloat(std::string_view key, float value);
  static void setString(std::string_view key, std::string_view value);
  // True whatever the key's type.
  static bool hasKey(std::string_view key);
  static void deleteKey(std::string_view key);
  static void deleteAll();
  // Writes the store now. Changes already persist on their own; this retries after a failed
  // write. False while the store cannot reach the disk.
  static bool save();
  // Writes what changed since the last write, if anything (the end of a frame, see above).
  static void flush();
  // Returns once everything written so far is synced to the disk.
  static void waitForDisk();
  // Store files written since the last open(): how tests see that changes were coalesced.
  static int writesSinceOpen();

  // Stores larger than this are refused when read (and are never written).
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;

  // Every key in key order, for reports.
  static std::vector<SettingEntry> entries();
  static const char* typeName(SettingType type);

  // Empties the store and leaves it memory-only, bound to no directory, until open() is called,
  // so no test can reach the user's real settings by accident.
  static void resetForTests();

 private:
  friend class SettingsWriter;
  static void setFrameWrites(bool on);
};

}  // namespace pitch
