#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/services/Settings.h"
#include "engine/services/SettingsWriter.h"

namespace pitch {
namespace {
namespace fs = std::filesystem;

// Reads in binary so contents compare byte for byte. A file that cannot be opened gives an empty
// string, not an error, so callers may look at a store that has not been written yet.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces what the file held, but does not create its folder, which must exist already.
void writeAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Needed for parts longer than one character, which the repeating constructor of std::string does
// not cover.
std::string repeated(const std::string& part, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += part;
  return out;
}

// Picks the setter from the type the variant holds, so tables of entries can mix types. Whatever
// is neither int nor float must be a string, or std::get throws.
void set(const std::string& key, const SettingValue& value) {
  if (const int* i = std::get_if<int>(&value)) return Settings::setInt(key, *i);
  if (const float* f = std::get_if<float>(&value)) return Settings::setFloat(key, *f);
  Settings::setString(key, std::get<std::string>(value));
}

// Gives each test a folder of its own. The store lives one level below it, which leaves room
// beside the store for files that no write may touch.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pitchside-settings-XXXXXX").string();
    // mkdtemp() puts the real name over the X characters in place, so it needs a writable buffer,
    // and pattern holds the final path afterwards.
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
  // Zero and empty text are included because a stored value that equals a usual default must still
  // count as present.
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
    // A getter returns the stored value only when the types agree. For coins = 120 the three reads
    // give 120, -1.5 and "none". The defaults differ from all stored values, so a default cannot
    // pass for a hit.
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
  // The int 3 is gone, not hidden behind the string, so the caller's default comes back.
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
  // Kept out of the table because NaN is not equal to itself, and comparing the whole list would
  // then fail even after a correct round trip. It is checked with isnan() and deleted before the
  // comparison.
  Settings::setFloat("nan", NAN);
  Settings::setInt("gone", 1);
  Settings::deleteKey("gone");

  reopen();
  EXPECT_TRUE(std::isnan(Settings::getFloat("nan")));
  Settings::deleteKey("nan");
  // Compares keys, types, values and order in one go, so the table above must stay sorted by key.
  // The deleted "gone" would show up as an extra entry.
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
      {"int that is not whole", R"({"format": 1, "keys": {"coins": {"type": "int", "value": 2.5}}})"},
      {"unknown type", R"({"format": 1, "keys": {"coins": {"type": "bool", "value": true}}})"},
      {"number beyond a double", R"({"format": 1, "keys": {"volume": {"type": "float", "value": 1e999}}})"},
      {"nested 100000 deep", std::string(100'000, '[') + std::string(100'000, ']')},
      {"nested inside a key",
       R"({"format": 1, "keys": {"coins": )" + repeated(R"({"a": )", 50'000) + "1" + std::string(50'002, '}')},
      {"larger than a store may be", R"({"format": 1, "keys": {"name": {"type": "string", "value": ")" +
                                         std::string(Settings::kMaxFileBytes, 'x') + "\"}}}"},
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

// A whole number beyond the int range, written by hand or by another program, is not a reason to
// lose the store: it loads as the nearest int, with a line saying so, and the rest loads as is.
TEST_F(SettingsTest, AWholeNumberBeyondAnIntLoadsAsTheNearestOneWithALogLine) {
  const struct {
    const char* value;
    int read;
  } cases[] = {
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"4294967296", INT_MAX},
      {"-2147483649", INT_MIN},
      {"1e20", INT_MAX},
      {"-1e300", INT_MIN},
      {"99999999999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
  };
  fs::create_directories(dir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    writeAll(file(), std::string(R"({"format": 1, "keys": {"TotalCOins": {"type": "int", "value": )") + c.value +
                         R"(}, "name": {"type": "string", "value": "kept"}}})");
    Settings::resetForTests();
    log::clear();
    Settings::open(dir);
    EXPECT_EQ(Settings::getInt("TotalCOins"), c.read);
    EXPECT_EQ(Settings::getString("name"), "kept");
    const bool beyond =
        c.read == INT_MAX ? std::string(c.value) != "2147483647" : std::string(c.value) != "-2147483648";
    ASSERT_EQ(log::lines().size(), beyond ? 1u : 0u);
    if (beyond) {
      EXPECT_NE(log::lines()[0].text.find("\"TotalCOins\""), std::string::npos) << log::lines()[0].text;
      EXPECT_NE(log::lines()[0].text.find("read as " + std::to_string(c.read)), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(file() + ".broken-1"));
  }
}

TEST_F(SettingsTest, AStoreThatCannotBeWrittenWorksInMemoryAndSaysSoOnce) {
  // Blockers that stop even root: a regular file where the folder should be, and a limit on the
  // size of any file this process writes.
  const rlimit unlimited = [] {
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    return r;
  }();
  signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of killing the process
  const struct {
    const char* what;
    std::function<void()> block, unblock;
  } cases[] = {
      {"data folder is a file", [&] { writeAll(dir, "x"); }, [&] { fs::remove(dir); }},
      {"no file may grow past 8 bytes",
       [&] {
         const rlimit tiny{8, unlimited.rlim_max};
         setrlimit(RLIMIT_FSIZE, &tiny);
       },
       [&] { setrlimit(RLIMIT_FSIZE, &unlimited); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    c.block();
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
    c.unblock();
    EXPECT_TRUE(Settings::save());
    reopen();
    EXPECT_EQ(Settings::getInt("coins"), 7);
    EXPECT_FALSE(Settings::hasKey("name"));
    // A failed write leaves no temporary file behind.
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
      EXPECT_TRUE(e.path().filename() == "settings.json" || e.path().filename() == "settings.lock") << e.path();
  }
}

TEST_F(SettingsTest, PlantedLinksAndLeftoversNeverLeadAWriteOutsideTheStore) {
  // Files outside the data folder that links inside it point at: no write may touch them.
  const std::string outside = root + "/outside", victim = outside + "/victim", target = outside + "/target";
  fs::create_directories(outside);
  fs::create_directories(dir);
  writeAll(victim, "precious");
  writeAll(target, "also precious");
  // Opening this path for writing would follow the link and overwrite victim, whose content is
  // compared below.
  fs::create_symlink(victim, file() + ".tmp");               // the temporary name of older versions
  writeAll(file() + ".tmp-0123456789ab", "left by a kill");  // a temporary of a killed run
  fs::create_directories(file() + ".tmp-folder");            // not a file: left alone
  Settings::open(dir);
  // symlink_status() looks at the link itself, so a link that points at nothing would still count
  // as present.
  EXPECT_FALSE(fs::exists(fs::symlink_status(file() + ".tmp")));
  EXPECT_FALSE(fs::exists(file() + ".tmp-0123456789ab"));
  EXPECT_TRUE(fs::is_directory(file() + ".tmp-folder"));

  // The store itself a link: the write replaces the link, never the file it points at.
  fs::create_symlink(target, file());
  // Without a frame loop this makes twenty separate writes. The first meets the planted link, the
  // others replace a store that exists.
  for (int i = 0; i < 20; ++i) Settings::setInt("coins", i);
  EXPECT_EQ(readAll(victim), "precious");
  EXPECT_EQ(readAll(target), "also precious");
  EXPECT_FALSE(fs::is_symlink(file()));
  // Masks out a single permission bit: other users of the machine must not be able to read the
  // store.
  EXPECT_EQ(fs::status(file()).permissions() & fs::perms::others_read, fs::perms::none);
  reopen();
  EXPECT_EQ(Settings::getInt("coins"), 19);
  EXPECT_TRUE(log::lines().empty()) << log::lines()[0].text;
}

// Two copies of the game on one data folder: the first holds it; the second plays with what the
// first stored, says once that the game is already running there, saves nothing, and leaves the
// first copy's temporary files alone. Once the first has gone, the folder is free again.
TEST_F(SettingsTest, ASecondCopyOnTheSameFolderRunsWithoutSaving) {
  fs::create_directories(dir);
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  Settings::resetForTests();
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    Settings::open(dir);
    Settings::setInt("TotalCOins", 1100);
    writeAll(file() + ".tmp-1-0123456789ab", "being written");  // as if a write were under way
    char c = 1;
    (void)!::write(ready[1], &c, 1);
    (void)!::read(done[0], &c, 1);  // until the test is done with the second copy
    Settings::setInt("TotalCOins", 1200);
    ::_exit(Settings::getInt("TotalCOins") == 1200 ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);

  log::clear();
  Settings::open(dir);
  EXPECT_EQ(Settings::getInt("TotalCOins"), 1100) << "the second copy plays with what the first stored";
  ASSERT_EQ(log::lines().size(), 1u);
  EXPECT_NE(log::lines()[0].text.find("already running on " + dir), std::string::npos) << log::lines()[0].text;
  EXPECT_NE(log::lines()[0].text.find("without saving"), std::string::npos);
  for (int win = 0; win < 5; ++win) Settings::setInt("TotalCOins", Settings::getInt("TotalCOins") + 100);
  EXPECT_FALSE(Settings::save());
  EXPECT_EQ(Settings::getInt("TotalCOins"), 1600) << "in memory, the second copy's game goes on";
  EXPECT_EQ(log::lines().size(), 1u) << "said once";
  EXPECT_TRUE(fs::exists(file() + ".tmp-1-0123456789ab")) << "the first copy's temporary file is left alone";
  EXPECT_NE(readAll(file()).find("1100"), std::string::npos) << "the first copy's store is untouched";

  ASSERT_EQ(::write(done[1], &c, 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The first has gone: the next copy holds the folder, clears what was left and saves again.
  log::clear();
  reopen();
  EXPECT_TRUE(log::lines().empty()) << log::lines()[0].text;
  EXPECT_EQ(Settings::getInt("TotalCOins"), 1200);
  EXPECT_FALSE(fs::exists(file() + ".tmp-1-0123456789ab"));
  Settings::setInt("TotalCOins", 1300);
  reopen();
  EXPECT_EQ(Settings::getInt("TotalCOins"), 1300);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

TEST_F(SettingsTest, AStoreTooLargeToWriteStaysInMemoryAndTheDiskKeepsTheLastGoodOne) {
  Settings::open(dir);
  Settings::setInt("coins", 3);
  log::clear();
  // The value alone is as long as the largest permitted file, so with its key and the JSON around
  // it the store cannot fit. Memory takes it all the same.
  Settings::setString("essay", std::string(Settings::kMaxFileBytes, 'x'));
  EXPECT_EQ(Settings::getString("essay").size(), Settings::kMaxFileBytes);
  ASSERT_EQ(log::lines().size(), 1u);
  EXPECT_NE(log::lines()[0].text.find("more than the 1 MiB"), std::string::npos) << log::lines()[0].text;
  // Without the long value the store fits again, and the small key must still be there after
  // reopening.
  Settings::deleteKey("essay");
  reopen();
  EXPECT_EQ(Settings::getInt("coins"), 3);
  EXPECT_FALSE(Settings::hasKey("essay"));
}

// What loads must save: a store written compactly up to the very limit loads, and saves again
// after a change of the same size (indentation alone would take it past the limit); a change one
// byte past the limit stays in memory while the disk keeps the last good store.
TEST_F(SettingsTest, AStoreAtTheSizeLimitLoadsAndSavesAndOnePastItKeepsTheLastGoodOne) {
  const std::string head = R"({"format":1,"keys":{"coins":{"type":"int","value":5},"essay":{"type":"string","value":")";
  const std::string tail = "\"}}}\n";
  const size_t room = Settings::kMaxFileBytes - head.size() - tail.size();
  struct Case {
    size_t essay;      // characters of the essay written to the disk first
    size_t changedTo;  // its length after the change
    bool saves;
  };
  const Case cases[] = {
      {room, room, true},         // at the limit, the same size again
      {room - 1, room, true},     // one byte under, up to the limit
      {room, room + 1, false},    // one byte past
      {room, room - 1000, true},  // back well under: indented again
      {100, 100, true},           // a small store reads well
  };
  fs::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.essay << " -> " << c.changedTo);
    const std::string first = head + std::string(c.essay, 'a') + tail;
    writeAll(file(), first);
    Settings::resetForTests();
    log::clear();
    Settings::open(dir);
    ASSERT_EQ(Settings::getString("essay").size(), c.essay) << "loads";
    Settings::setString("essay", std::string(c.changedTo, 'b'));
    EXPECT_EQ(Settings::getString("essay").size(), c.changedTo) << "memory has it either way";
    const std::string onDisk = readAll(file());
    if (c.saves) {
      EXPECT_TRUE(log::lines().empty()) << log::lines()[0].text;
      EXPECT_LE(onDisk.size(), Settings::kMaxFileBytes);
      EXPECT_EQ(onDisk.find('\n') + 1 < onDisk.size(), c.changedTo < room - 100) << "indented when that fits";
      reopen();
      EXPECT_EQ(Settings::getString("essay"), std::string(c.changedTo, 'b'));
      EXPECT_EQ(Settings::getInt("coins"), 5);
    } else {
      ASSERT_EQ(log::lines().size(), 1u);
      EXPECT_NE(log::lines()[0].text.find("more than the 1 MiB"), std::string::npos) << log::lines()[0].text;
      EXPECT_EQ(onDisk, first) << "the last good store stays";
    }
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

  // The fixed seed gives the same series of delays on each run.
  std::mt19937 rng(20240601);
  for (int i = 0; i < 200; ++i) {
    // The child gets a copy of the open store. Nothing it changes in memory reaches the parent,
    // which therefore has to reopen the folder to see the result.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(10);  // never outlive a parent that failed to kill
      // Starts with the new value at n = 0, so the first write already differs from the initial
      // store. The loop has no end; only a signal stops it.
      for (unsigned n = 0;; ++n) Settings::setString("k", n % 2 ? oldValue : newValue);
    }
    // Waits 0 to 3000 microseconds, so some kills come before the first write and others during
    // later ones.
    usleep(static_cast<useconds_t>(rng() % 3001));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells the parent's kill from a crash or from the alarm, which would end the child with a
    // different signal and prove nothing about interrupted writes.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer died on its own";

    log::clear();
    reopen();
    const std::string got = Settings::getString("k");
    ASSERT_TRUE(got == oldValue || got == newValue) << "kill " << i << " left a value of " << got.size() << " bytes";
    // This key is not changed in the loop, so it shows whether the rest of the store survived
    // along with the long value.
    ASSERT_EQ(Settings::getInt("other"), 42) << "kill " << i;
    ASSERT_TRUE(log::lines().empty()) << "kill " << i << ": " << log::lines()[0].text;
  }
  // A store set aside as unreadable would have left a file with "broken" in its name, even if a
  // later round looked fine.
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos) << e.path();
}

// The final whistle's way of storing: two keys in one frame's handler.
struct Whistle : Component {
  // Frames count from 0 and the counter rises on each update, so atFrame = 2 fires in the third
  // one. The default of -1 never matches.
  int atFrame = -1, frame = 0, score = 0;
  bool sawFileChangeInFrame = false;
  std::string file;
  void update() override {
    if (frame++ != atFrame) return;
    Settings::setInt("ScoreLocal", score);
    Settings::setInt("ScoreVisit", score + 1);
    // Reads the file between the change and the end of the frame. If the file does not exist yet,
    // the text is empty and the result is false.
    sawFileChangeInFrame = readAll(file).find("ScoreLocal") != std::string::npos;
  }
};

// A frame loop with the store's writer and a whistle at frame `atFrame`.
struct Match {
  // Members are destroyed in reverse order, so the writer goes while the world it was added to
  // still exists. Keep world declared first.
  World world;
  SettingsWriter writer;
  Whistle* whistle;
  Match(int atFrame, int score, std::string file) {
    world.addSystem(&writer);
    whistle = world.createObject("Referee")->addComponent<Whistle>();
    whistle->atFrame = atFrame;
    whistle->score = score;
    whistle->file = std::move(file);
  }
};

TEST_F(SettingsTest, InTheFrameLoopTheChangesOfAFrameMakeOneWriteAtItsEnd) {
  Settings::open(dir);
  {
    // The whistle blows in the third of five frames and stores 4 and 5. Two changes in one frame
    // give one write, and the four quiet frames add none.
    Match match(2, 4, file());
    for (int i = 0; i < 5; ++i) match.world.frame(0.02);
    EXPECT_FALSE(match.whistle->sawFileChangeInFrame);  // not yet written inside the frame
    EXPECT_EQ(Settings::writesSinceOpen(), 1);
    EXPECT_NE(readAll(file()).find("ScoreVisit"), std::string::npos);
    Settings::setInt("coins", 9);  // after the last frame: written when the writer goes
  }
  // The second write came from the writer's destructor at the end of the block above.
  EXPECT_EQ(Settings::writesSinceOpen(), 2);
  // Without a frame loop a change is written at once again.
  Settings::setInt("coins", 10);
  EXPECT_EQ(Settings::writesSinceOpen(), 3);
  reopen();
  EXPECT_EQ(Settings::getInt("ScoreLocal"), 4);
  EXPECT_EQ(Settings::getInt("ScoreVisit"), 5);
  EXPECT_EQ(Settings::getInt("coins"), 10);
  EXPECT_TRUE(log::lines().empty()) << log::lines()[0].text;
}

TEST_F(SettingsTest, AKillRightAfterTheFrameThatStoredAGoalFindsTheGoal) {
  for (int round = 1; round <= 20; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    Settings::resetForTests();  // a child would share the lock on the folder, and be kept out
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(10);  // never outlive a parent that failed to kill
      Settings::resetForTests();
      Settings::open(dir);
      Match match(3, round, {});
      for (int i = 0; i <= 3; ++i) match.world.frame(0.02);
      const char done = 1;
      if (write(ready[1], &done, 1) != 1) _exit(3);
      for (;;) pause();
    }
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1) << "round " << round << ": the child did not reach the frame";
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round << ": child died on its own";
    reopen();
    ASSERT_EQ(Settings::getInt("ScoreLocal"), round) << "round " << round;
    ASSERT_EQ(Settings::getInt("ScoreVisit"), round + 1) << "round " << round;
  }
  EXPECT_TRUE(log::lines().empty()) << log::lines()[0].text;
}

}  // namespace
}  // namespace pitch
