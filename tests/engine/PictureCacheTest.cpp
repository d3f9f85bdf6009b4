// Pictures kept on disk between runs: read back only when sound, painted again otherwise, and
// never a reason for a generated texture to change.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/render/PictureCache.h"
#include "engine/render/TextureGen.h"

using namespace pitch;
namespace fs = std::filesystem;

namespace {

class PictureCache : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name go into the path, so tests running at the same time in
    // separate processes don't see each other's entries.
    dir = fs::temp_directory_path() / ("pitchside_pictures_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    pictures::setFolder(dir.string());
  }
  void TearDown() override {
    // Folder, generators and texture cache outlive the fixture, so each is put back. The "counted"
    // generator holds a reference to a counter local to the test body, which is gone by now;
    // registering null drops it.
    pictures::setFolder("");
    textures::addGenerator("counted", nullptr);
    textures::clearCache();
    fs::remove_all(dir);
  }
  // The one entry the folder holds.
  fs::path entry() const {
    // Returns the first entry the iterator gives, in no set order, so it names a certain file only
    // while the folder holds one. An empty folder gives an empty path; a missing one throws.
    for (const auto& e : fs::directory_iterator(dir)) return e.path();
    return {};
  }
  fs::path dir;
};

// Width and height differ, so a swap of the two would show, and one pixel is partly transparent
// with fractional channels, so the exact comparison covers more than plain colours.
Image sample() {
  Image img(5, 3, Color::clear());
  img.set(1, 1, Color::red());
  img.set(4, 2, {0.2f, 0.4f, 0.6f, 0.5f});
  return img;
}

}  // namespace

TEST_F(PictureCache, KeepsAPictureAndReadsBackOnlyASoundEntryOfTheSameKeyAndSize) {
  pictures::store("flag:Brazil", sample());
  auto back = pictures::load("flag:Brazil", 5, 3);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, sample().pixels);
  EXPECT_FALSE(pictures::load("flag:Brazil", 5, 4));
  EXPECT_FALSE(pictures::load("flag:Italy", 5, 3));

  // Each damage gets the path of a freshly stored, sound entry and leaves something there that
  // load must refuse.
  const std::function<void(const fs::path&)> damages[] = {
      [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 1); },
      [](const fs::path& p) { std::ofstream(p, std::ios::app) << 'x'; },
      [](const fs::path& p) {
        std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites the second last byte and keeps the length, so a size check alone would not
        // notice.
        f.seekp(-2, std::ios::end);
        f.put('\x7f');  // a pixel changed: the checksum no longer fits
      },
      [](const fs::path& p) { std::ofstream(p, std::ios::trunc) << "PSPX"; },
      [](const fs::path& p) {
        fs::remove(p);
        ::mkfifo(p.c_str(), 0644);  // must not wait for a writer
      },
      [this](const fs::path& p) {
        // The link leads to the untouched, sound file, so its bytes would pass; the refusal has to
        // come from the entry being a link.
        fs::rename(p, dir / "elsewhere");
        fs::create_symlink(dir / "elsewhere", p);
      },
  };
  for (size_t i = 0; i < std::size(damages); ++i) {
    SCOPED_TRACE(i);
    // Starting from no folder keeps entry() unambiguous, since the link case leaves two names
    // behind. It also means store has to create the folder itself.
    fs::remove_all(dir);
    pictures::store("flag:Brazil", sample());
    damages[i](entry());
    EXPECT_FALSE(pictures::load("flag:Brazil", 5, 3));
    pictures::store("flag:Brazil", sample());
    ASSERT_TRUE(pictures::load("flag:Brazil", 5, 3)) << "painted again over the bad entry";
  }

  fs::remove_all(dir);
  pictures::store("flag:Brazil", sample());
  const fs::path p = entry();
  fs::remove(p);
  // Unlike the damages above, this one can't be healed by storing again, so both loads must come
  // back empty.
  fs::create_directory(p);
  EXPECT_FALSE(pictures::load("flag:Brazil", 5, 3));
  pictures::store("flag:Brazil", sample());  // cannot replace a folder; nothing breaks
  EXPECT_FALSE(pictures::load("flag:Brazil", 5, 3));
}

TEST_F(PictureCache, AGeneratedPictureIsPaintedOnceAcrossFreshTexturesAndAgainForANewVersion) {
  int paints = 0;
  const auto add = [&paints](uint32_t version) {
    textures::addGenerator(
        "counted",
        [&paints](const textures::Args&) {
          // Running the generator just makes the texture; the count goes up in the inner painter,
          // which waits for image().
          return textures::lazyPicture(5, 3, [&paints] {
            ++paints;
            return sample();
          });
        },
        version);
  };
  add(1);
  TexturePtr first = textures::generate("counted");
  EXPECT_EQ(paints, 0) << "nothing painted before the pixels are read";
  EXPECT_EQ(first->image().pixels, sample().pixels);
  // A new texture of the same description: its pixels match and the count stays at 1, so they came
  // from the entry the first texture stored.
  EXPECT_EQ(textures::generate("counted")->image().pixels, sample().pixels);
  EXPECT_EQ(paints, 1) << "the second texture read the first one's pixels from disk";
  // Registers the same name and painter under another version. The entry kept under version 1 must
  // not serve it, so the count goes from 1 to 2.
  add(2);
  EXPECT_EQ(textures::generate("counted")->image().pixels, sample().pixels);
  EXPECT_EQ(paints, 2) << "a new version paints again";

  pictures::setFolder("");
  EXPECT_EQ(textures::generate("counted")->image().pixels, sample().pixels);
  EXPECT_EQ(paints, 3) << "no folder, no disk";
}

TEST_F(PictureCache, AFrameReadsItsKeptPicturesAheadAndLeavesTheRestToTheirPainters) {
  int paints = 0;
  textures::addGenerator("counted", [&paints](const textures::Args& parts) {
    // The width comes from the description: "counted" has no argument and falls back to 5,
    // "counted:6" gives 6.
    const int w = textures::intArg(parts, 1, 5);
    return textures::lazyPicture(w, 3, [&paints, w] {
      ++paints;
      Image img = sample();
      // sample() is 5 wide, so other widths get a plain blue picture of the size the texture was
      // declared with.
      if (w != 5) img = Image(w, 3, Color::blue());
      return img;
    });
  });
  // Kept on disk by an earlier texture of each description.
  textures::generate("counted")->image();
  textures::generate("counted:6")->image();
  ASSERT_EQ(paints, 2);

  TexturePtr kept = textures::generate("counted"), keptToo = textures::generate("counted:6");
  TexturePtr fresh = textures::generate("counted:7"), plain = textures::lazyPicture(2, 2, [] { return Image(2, 2); });
  // The list holds one texture twice and a null on purpose; prefetch must put up with both.
  textures::prefetch({kept.get(), keptToo.get(), kept.get(), fresh.get(), plain.get(), nullptr});
  EXPECT_TRUE(kept->made());
  EXPECT_TRUE(keptToo->made());
  EXPECT_FALSE(fresh->made()) << "not on disk: painted when first read";
  EXPECT_FALSE(plain->made()) << "no disk key";
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(kept->image().pixels, sample().pixels);
  EXPECT_EQ(keptToo->image().pixels, Image(6, 3, Color::blue()).pixels);
  EXPECT_EQ(fresh->image().pixels, Image(7, 3, Color::blue()).pixels);
  // Of the three pictures read, just the 7 wide one had to be painted, so the count goes from 2 to
  // 3.
  EXPECT_EQ(paints, 3);

  // Pixels of another size are never taken for a picture.
  TexturePtr other = textures::lazyPicture(4, 4, [] { return Image(4, 4, Color::red()); });
  // sample() is 5 x 3 and the texture is 4 x 4: the offer is dropped, the texture stays unmade and
  // its own painter supplies the red pixels later.
  other->fulfil(sample());
  EXPECT_FALSE(other->made());
  EXPECT_EQ(other->image().pixels, Image(4, 4, Color::red()).pixels);
}
