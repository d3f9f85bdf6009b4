#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/services/Settings.h"

namespace pitch {
namespace {
namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

void set(const std::string& key, const SettingValue& value) {
  if (const int* i = std::get_if<int>(&value)) return Settings::setInt(key, *i);
  if (const float* f = std::get_if<float>(&value)) return Settings::setFloat(key, *f);
  Settings::setString(key, std::get<std::string>(value));
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pitchside-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    dir = root + "/data";  // left for open() to create
    resetProcessState();
  }
  void TearDown() override {
    resetProcessState();
    fs::remove_all(root);
  }
  // Drops everything in memory, so what is read afterwards came from the disk.
  void reopen() {
    Settings::resetForTests();
    Settings::open(dir);
  }
  std::string file() const { return dir + "/settings.json"; }

  std::string root, dir;
};

TEST_F(SettingsTest, KeysAreTypedAndOtherTypesReadAsTheDefault) {
  Settings::open(dir);
  const SettingEntry cases[] = {
      {"coins", 120},      {"lowest", INT_MIN},          {"volume", 0.75f},
      {"zero float", 0.f}, {"name", std::string("Ada")}, {"empty text", std::string()},
  };
  for (const SettingEntry& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_FALSE(Settings::hasKey(c.key));
    set(c.key, c.value);
    EXPECT_TRUE(Settings::hasKey(c.key));
    const int* i = std::get_if<int>(&c.value);
    const float* f = std::get_if<float>(&c.value);
    const std::string* s = std::get_if<std::string>(&c.value);
    EXPECT_EQ(Settings::getInt(c.key, -1), i ? *i : -1);
    EXPECT_EQ(Settings::getFloat(c.key, -1.5f), f ? *f : -1.5f);
    EXPECT_EQ(Settings::getString(c.key, "none"), s ? *s : "none");

    Settings::deleteKey(c.key);
    EXPECT_FALSE(Settings::hasKey(c.key));
    EXPECT_EQ(Settings::getInt(c.key, -1), -1);
    EXPECT_EQ(Settings::getFloat(c.key, -1.5f), -1.5f);
    EXPECT_EQ(Settings::getString(c.key, "none"), "none");
  }
}

TEST_F(SettingsTest, DefaultsTypeChangesAndDeleteAll) {
  Settings::open(dir);
  EXPECT_EQ(Settings::getInt("missing"), 0);
  EXPECT_EQ(Settings::getFloat("missing"), 0.f);
  EXPECT_EQ(Settings::getString("missing"), "");

  // A key holds one value: storing another type replaces it.
  Settings::setInt("k", 3);
  Settings::setString("k", "three");
  EXPECT_EQ(Settings::getInt("k", -1), -1);
  EXPECT_EQ(Settings::getString("k"), "three");
  EXPECT_EQ(Settings::entries().size(), 1u);

  Settings::setFloat("f", 1.f);
  Settings::deleteAll();
  EXPECT_TRUE(Settings::entries().empty());
  EXPECT_FALSE(Settings::hasKey("k"));
  EXPECT_FALSE(Settings::hasKey("f"));
}

TEST_F(SettingsTest, EveryChangeReachesTheDiskWithItsType) {
  Settings::open(dir);
  EXPECT_TRUE(fs::is_directory(dir));
  // In key order, as entries() lists them; 3 and 3.0 must come back as int and float.
  const std::vector<SettingEntry> want = {
      {"f three", 3.f},      {"highest", INT_MAX}, {"i three", 3},
      {"inf", INFINITY},     {"lowest", INT_MIN},  {"neg inf", -INFINITY},
      {"subnormal", 1e-40f}, {"tenth", 0.1f},      {"text", std::string("quote \" backslash \\ newline \n \xc3\xbc")},
  };
  for (const SettingEntry& e : want) set(e.key, e.value);
  Settings::setFloat("nan", NAN);
  Settings::setInt("gone", 1);
  Settings::deleteKey("gone");

  reopen();
  EXPECT_TRUE(std::isnan(Settings::getFloat("nan")));
  Settings::deleteKey("nan");
  EXPECT_EQ(Settings::entries(), want);

  Settings::deleteAll();
  reopen();
  EXPECT_TRUE(Settings::entries().empty());
  EXPECT_TRUE(log::lines().empty());
}

TEST_F(SettingsTest, AnUnreadableStoreIsSetAsideAndTheGameStartsEmpty) {
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"empty file", ""},
      {"cut short", R"({"format": 1, "keys": {"coins": {"type": "int", "val)"},
      {"not JSON", "coins=120\n"},
      {"not an object", "[1, 2, 3]"},
      {"unknown format", R"({"format": 2, "keys": {}})"},
      {"value of the wrong type", R"({"format": 1, "keys": {"coins": {"type": "int", "value": "x"}}})"},
      {"int out of range", R"({"format": 1, "keys": {"coins": {"type": "int", "value": 4294967296}}})"},
      {"unknown type", R"({"format": 1, "keys": {"coins": {"type": "bool", "value": true}}})"},
  };
  fs::create_directories(dir);
  for (size_t n = 0; n < std::size(cases); ++n) {
    SCOPED_TRACE(cases[n].what);
    writeAll(file(), cases[n].content);
    Settings::resetForTests();
    log::clear();
    Settings::open(dir);

    // Earlier cases hold the lower numbers: each file must take the next free name.
    const std::string aside = file() + ".broken-" + std::to_string(n + 1);
    EXPECT_TRUE(Settings::entries().empty());
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(readAll(aside), cases[n].content);
    ASSERT_EQ(log::lines().size(), 1u);
    EXPECT_NE(log::lines()[0].text.find(file()), std::string::npos) << log::lines()[0].text;
    EXPECT_NE(log::lines()[0].text.find(aside), std::string::npos) << log::lines()[0].text;

    Settings::setInt("coins", 5);
    reopen();
    EXPECT_EQ(Settings::getInt("coins"), 5);
  }
  for (size_t n = 0; n < std::size(cases); ++n)
    EXPECT_EQ(readAll(file() + ".broken-" + std::to_string(n + 1)), cases[n].content) << cases[n].what;
}

TEST_F(SettingsTest, AStoreThatCannotBeWrittenWorksInMemoryAndSaysSoOnce) {
  // Blockers that stop even root: a regular file where the folder should be, and a folder where
  // the temporary file should be.
  const struct {
    const char* what;
    std::string blocker;
    bool blockerIsFolder;
  } cases[] = {
      {"data folder is a file", dir, false},
      {"temporary file is a folder", dir + "/settings.json.tmp", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    if (c.blockerIsFolder) {
      fs::create_directories(c.blocker);
    } else {
      writeAll(c.blocker, "x");
    }
    Settings::resetForTests();
    log::clear();

    Settings::open(dir);
    Settings::setInt("coins", 7);
    Settings::setString("name", "Ada");
    Settings::deleteKey("name");
    EXPECT_FALSE(Settings::save());
    EXPECT_EQ(Settings::getInt("coins"), 7);
    ASSERT_EQ(log::lines().size(), 1u);
    EXPECT_NE(log::lines()[0].text.find(dir), std::string::npos) << log::lines()[0].text;

    // Once the way is clear, what memory held reaches the disk.
    fs::remove_all(c.blocker);
    EXPECT_TRUE(Settings::save());
    reopen();
    EXPECT_EQ(Settings::getInt("coins"), 7);
    EXPECT_FALSE(Settings::hasKey("name"));
  }
}

TEST_F(SettingsTest, AKillAtAnyMomentLeavesTheOldOrTheNewStore) {
  // Long values make each write take a while, so kills land inside writes; the lengths differ
  // so that a store pieced together from both cannot pass for either.
  const std::string oldValue(50'000, 'o');
  const std::string newValue(60'000, 'n');
  Settings::open(dir);
  Settings::setString("k", oldValue);
  Settings::setInt("other", 42);

  std::mt19937 rng(20240601);
  for (int i = 0; i < 200; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(10);  // never outlive a parent that failed to kill
      for (unsigned n = 0;; ++n) Settings::setString("k", n % 2 ? oldValue : newValue);
    }
    usleep(static_cast<useconds_t>(rng() % 3001));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer died on its own";

    log::clear();
    reopen();
    const std::string got = Settings::getString("k");
    ASSERT_TRUE(got == oldValue || got == newValue) << "kill " << i << " left a value of " << got.size() << " bytes";
    ASSERT_EQ(Settings::getInt("other"), 42) << "kill " << i;
    ASSERT_TRUE(log::lines().empty()) << "kill " << i << ": " << log::lines()[0].text;
  }
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace pitch
