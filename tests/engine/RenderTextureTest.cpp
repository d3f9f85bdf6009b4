// The engine's side of generated textures: its plain kinds, and the hook through which the game
// adds every other kind.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/TextureGen.h"

using namespace pitch;

TEST(RenderTexture, PlainKindsAndRegisteredGeneratorsMakeTexturesUnknownOnesShowMagenta) {
  textures::clearCache();
  log::clear();
  std::vector<std::string> seen;
  // Registered as "Dots" and asked for as "dots": the kind is matched whatever its case. The
  // description is split at its colons, the kind itself being the first part.
  textures::addGenerator("Dots", [&seen](const textures::Args& parts) -> TexturePtr {
    seen.assign(parts.begin(), parts.end());
    if (parts.size() != 2) return nullptr;
    auto t = textures::picture(Image(2, 3, Color::red()));
    t->kitLayer = textures::picture(Image(2, 3, Color::blue()));
    return t;
  });
  TexturePtr dots = textures::get("dots:#ff0000");
  EXPECT_EQ((std::vector<std::string>{"dots", "#ff0000"}), seen) << "the parts as written";
  EXPECT_EQ(dots->image().width, 2);
  EXPECT_EQ(dots->description, "dots:#ff0000");
  EXPECT_EQ(dots->kitLayer->description, "dots:#ff0000 (kit)");
  EXPECT_EQ(textures::get("dots:#ff0000"), dots) << "made once, then shared";
  EXPECT_EQ(textures::get("gradient:white:black")->image().height, 128) << "a plain kind";
  EXPECT_FALSE(log::contains("texture:"));

  // Three ways to fail: the generator returns null for a single part, no generator has the kind,
  // and the colour cannot be read.
  for (const char* bad : {"dots", "nonsense:1", "solid:#zz0000"}) {
    log::clear();
    EXPECT_EQ(textures::generate(bad), nullptr) << bad;
    EXPECT_EQ(textures::get(bad)->image().get(0, 0), Color::magenta()) << bad;
    EXPECT_TRUE(log::contains(std::string("unknown description '") + bad + "'")) << bad;
  }
  // The lambda holds a reference to the local seen, so a null generator takes its place before the
  // test ends.
  textures::addGenerator("dots", nullptr);
  textures::clearCache();
}
