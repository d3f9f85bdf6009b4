/*
 * Checks how resource names turn into files and how a file is read. Each test works in a temporary
 * folder with real files on disk, and counts log lines where a lookup should fail. Three layers
 * are covered: readTextFile(), which reads a path or sets errno; Resources::loadText(), which
 * tries endings under the resource root and logs a failure; and the choice of the assets folder,
 * from an override, the environment or the program's place. The roots are process-wide state, so
 * the fixture resets them around each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/services/Resources.h"

namespace pitch {
namespace {
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  // mkdtemp() replaces the X's in the string itself, so the pattern is copied to root only after
  // it succeeds. The reset comes before setRoot(), which must have the last word on where
  // resources are sought.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pitchside-resources-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    res = root + "/Resources";
    fs::create_directories(res);
    resetProcessState();
    Resources::setRoot(res);
    log::clear();
  }
  void TearDown() override {
    resetProcessState();
    fs::remove_all(root);
  }
  // Paths start at the resource folder; a leading "../" reaches its parent, as the test of content
  // beside the program does. Missing parent folders are made first, since ofstream makes none.
  void make(const std::string& relative, const std::string& text) {
    const fs::path p = fs::path(res) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

  std::string root, res;
};

TEST_F(ResourcesTest, FindsAResourceTryingXmlTxtJsonThenTheNameAsGiven) {
  make("Teams/EEUU.xml", "<team name=\"EEUU\"/>");
  make("Texts/en.txt", "hello");
  make("Links/store.json", "{}");
  make("Plain/README", "plain");
  // The Order names drop one ending at a time: a has four files and gives xml, b without xml gives
  // txt, c with json and the bare name gives json. Named/y.txt has no file with a further ending
  // and is found as given.
  make("Order/a.xml", "xml");
  make("Order/a.txt", "txt");
  make("Order/a.json", "json");
  make("Order/a", "bare");
  make("Order/b.txt", "txt");
  make("Order/b.json", "json");
  make("Order/b", "bare");
  make("Order/c.json", "json");
  make("Order/c", "bare");
  make("Named/y.txt", "named with its extension");
  make("Odd/v1..2.txt", "dots inside a name are not a way out");
  const struct {
    const char* path;
    const char* text;
  } cases[] = {
      {"Teams/EEUU", "<team name=\"EEUU\"/>"},
      {"Texts/en", "hello"},
      {"Links/store", "{}"},
      {"Plain/README", "plain"},
      {"Order/a", "xml"},
      {"Order/b", "txt"},
      {"Order/c", "json"},
      {"Named/y.txt", "named with its extension"},
      {"Odd/v1..2", "dots inside a name are not a way out"},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> text = Resources::loadText(c.path);
    ASSERT_TRUE(text) << c.path;
    EXPECT_EQ(*text, c.text) << c.path;
  }
  EXPECT_TRUE(log::lines().empty());
}

TEST_F(ResourcesTest, MissingAndRefusedPathsGiveNothingAndOneLogLine) {
  // Real files outside the resource folder, so a lookup that escaped it would find something.
  std::ofstream(root + "/secret") << "outside";
  std::ofstream(root + "/secret.txt") << "outside";
  make("Teams/EEUU.xml", "<team/>");
  fs::create_directories(res + "/Folder");
  // Teams/../Teams/EEUU would end inside the folder at a real file, yet it is refused as well: a
  // ".." part rules a path out wherever it leads.
  const std::string cases[] = {
      "Teams/Nowhere",
      "Folder",  // a folder is not a resource
      "",
      "../secret",
      "Teams/../../secret",
      "Teams/../Teams/EEUU",
      "..",
      root + "/secret",
      res + "/Teams/EEUU",  // absolute, even when it points inside
  };
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    log::clear();
    EXPECT_EQ(Resources::loadText(path), std::nullopt);
    ASSERT_EQ(log::lines().size(), 1u);
    EXPECT_NE(log::lines()[0].text.find("\"" + path + "\""), std::string::npos) << log::lines()[0].text;
  }
}

// Only a regular file is read; the others are refused at once, without waiting for a writer or
// for the end of a device, and a resource under such a name is refused by its path.
TEST_F(ResourcesTest, OnlyRegularFilesAreReadAndOthersAreRefusedAtOnce) {
  make("Teams/Plain.xml", "<team/>");
  // Opening a pipe for reading normally waits for a writer, and none comes here, so a reader that
  // opened it that way would hang the test.
  ASSERT_EQ(::mkfifo((res + "/Teams/Fifo.xml").c_str(), 0600), 0);
  fs::create_directories(res + "/Teams/Folder.xml");
  const std::string socketPath = res + "/Teams/Socket.xml";
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // A Unix socket's path has to fit a small fixed array. Strictly shorter leaves a zero at the end
  // from the initialised addr; bind() then makes the file.
  ASSERT_LT(socketPath.size(), sizeof addr.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), addr.sun_path);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::symlink((res + "/Teams/Fifo.xml").c_str(), (res + "/Teams/LinkToFifo.xml").c_str());
  ::symlink((res + "/Teams/Plain.xml").c_str(), (res + "/Teams/LinkToPlain.xml").c_str());
  struct Case {
    std::string path;
    int error;  // 0: read
  };
  const Case cases[] = {
      {res + "/Teams/Plain.xml", 0},
      {res + "/Teams/LinkToPlain.xml", 0},
      {res + "/Teams/Fifo.xml", kNotRegularFile},
      {res + "/Teams/LinkToFifo.xml", kNotRegularFile},
      {socketPath, ENXIO},
      {"/dev/zero", kNotRegularFile},
      {"/dev/null", kNotRegularFile},
      {res + "/Teams/Folder.xml", EISDIR},
      {res + "/Teams/None.xml", ENOENT},
  };
  for (const Case& c : cases) {
    std::string text;
    errno = 0;
    const bool read = readTextFile(c.path, text);
    EXPECT_EQ(read, c.error == 0) << c.path;
    if (!read) {
      EXPECT_EQ(errno, c.error) << c.path << ": " << readErrorText(errno);
    }
    EXPECT_EQ(text, read ? "<team/>" : "") << c.path;
  }
  EXPECT_EQ(readErrorText(kNotRegularFile).rfind("not a regular file", 0), 0u);
  for (const char* name : {"Teams/Fifo", "Teams/Folder", "Teams/LinkToFifo"}) {
    log::clear();
    EXPECT_FALSE(Resources::loadText(name)) << name;
    ASSERT_EQ(log::lines().size(), 1u) << name;
    EXPECT_NE(log::lines()[0].text.find(res + "/" + name + ".xml"), std::string::npos) << log::lines()[0].text;
  }
  ::close(sock);
}

TEST_F(ResourcesTest, AssetsRootIsTheOverrideElseTheEnvironmentElseBesideTheProgram) {
  // The value is copied, as later changes to the environment may spoil the pointer getenv() gave.
  // The optional keeps unset apart from empty for the restore at the end.
  const char* saved = getenv("PITCHSIDE_ASSETS");
  const std::optional<std::string> before = saved ? std::optional<std::string>(saved) : std::nullopt;
  Resources::resetForTests();

  unsetenv("PITCHSIDE_ASSETS");
  const std::string beside = Resources::assetsBeside(fs::read_symlink("/proc/self/exe").string());
  EXPECT_EQ(Resources::assetPath("scenes/build.json"), beside + "/scenes/build.json");
  EXPECT_EQ(Resources::root(), beside + "/Resources");

  // The resource folder follows the assets folder unless it is set on its own.
  setenv("PITCHSIDE_ASSETS", root.c_str(), 1);
  EXPECT_EQ(Resources::assetPath("scenes/build.json"), root + "/scenes/build.json");
  make("Teams/EEUU.xml", "<team/>");
  EXPECT_EQ(Resources::loadText("Teams/EEUU"), "<team/>");

  // The variable still names root here, so this shows the override winning. The resource folder
  // would now follow to /elsewhere, hence the setRoot() below for the last lookup.
  Resources::setAssetsRoot("/elsewhere");
  EXPECT_EQ(Resources::assetPath("anim/kick.json"), "/elsewhere/anim/kick.json");
  Resources::setRoot(res);
  EXPECT_EQ(Resources::loadText("Teams/EEUU"), "<team/>");

  if (before) {
    setenv("PITCHSIDE_ASSETS", before->c_str(), 1);
  } else {
    unsetenv("PITCHSIDE_ASSETS");
  }
}

// Only a folder that holds a build list counts, nearest first; none gives the working folder's.
TEST_F(ResourcesTest, ContentBesideTheProgramIsBesideItThenOneUpThenTheShareFolder) {
  const auto withBuildList = [&](const std::string& dir) { make("../" + dir + "/scenes/build.json", "[]"); };
  const std::string program = root + "/bin/pitchside";
  // Folders are added from the farthest to the nearest, so each one must take over from the last;
  // bin/assets with only a readme changes nothing until it has its build list.
  EXPECT_EQ(Resources::assetsBeside(program), "assets");
  withBuildList("share/pitchside/assets");
  EXPECT_EQ(Resources::assetsBeside(program), root + "/share/pitchside/assets");
  withBuildList("assets");
  EXPECT_EQ(Resources::assetsBeside(program), root + "/assets");
  make("../bin/assets/readme.txt", "no build list");
  EXPECT_EQ(Resources::assetsBeside(program), root + "/assets");
  withBuildList("bin/assets");
  EXPECT_EQ(Resources::assetsBeside(program), root + "/bin/assets");
}

}  // namespace
}  // namespace pitch
